#pragma once

#include <memory>
#include <string>

#include "battle/EnemyHpBar.h"
#include "combat/BattleCharacterStatus.h"
#include "combat/CombatEnemy.h"
#include "engine/Image.h"
#include "engine/Math.h"

class BattleEnemyField;
class MapMaster;

// One enemy on the road: it walks the three legs towards the goal, can be slowed, stopped,
// pushed back and weakened, and either dies paying small rewards or costs a life at the goal.
// The enemy is its own picture and draws its hit-point bar above it.
class BattleEnemy : public CombatEnemy {
    ENG_CLONEABLE(BattleEnemy)
public:
    explicit BattleEnemy(eng::Ref<BattleEnemyField> field);
    BattleEnemy(const BattleEnemy& other);

    static constexpr float CONST_SPEED = 5;  // layout units per second per point of speed
    static constexpr eng::Vec2 bossSize{3, 3};
    static constexpr float MAX_ENEMY_SIZE = 2.3f;
    static constexpr float MIN_ENEMY_SIZE = 1.2f;

    // What every frame's walk reads comes first, to share cache lines.
    eng::Ref<BattleEnemyField> battleEnemyField;
    int moveCount = 0;
    // Walked since the start or the last push-back, in speed-seconds.
    float totalMoveDistance = 0;
    eng::Vec2 move0, move1, move2;
    float slowTimer = 0;
    float moveStopTimer = 0;

    eng::Ref<eng::Image> characterImage;
    // The bar: its colour is the attribute's, its scale follows hpRateVec.
    EnemyHpBar hpBarTransform;
    eng::Vec2 hpRateVec{1, 1};
    bool isDead = false;

    void ContentInit(const MapMaster& mm);
    void MugenInit(int charaNumber, int level, bool isBossBool);
    void Damage(int d) override;
    void Death();
    void Update() override;
    // One frame of walking.
    void Step(float seconds);
    void Draw(eng::Renderer& renderer) const override;
    float CalcMoveSpeed(float speed, float dt);
    eng::Vec2 CalcEnemySize() const;
    void SetSlowSpeed(float addTime) override { slowTimer += addTime; }
    void SetStopSpeed(float addTime) override { moveStopTimer += addTime; }
    void ReturnPosition() override;

private:
    void Setup(int charaNumber, int level);
    void ReachGoal();
    void BindParts();
};
