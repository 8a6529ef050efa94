#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "combat/HitEffects.h"
#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"

class BattleContext;
class BattleEffect;
class BattleEnemy;
class BattleSounds;
class CharacterMaster;
class DamageTextPool;
class EnemyFieldEvents;
class MapMaster;
class Pool;
struct BattleLayout;

// Every enemy of a battle: the spawn routines of a map stage or the endless generator of the
// infinite mode, the list of living enemies, the road, and the pools of death effects and
// damage numbers.
class BattleEnemyField : public eng::Node, public HitEffects {
public:
    // What the field and its enemies use of the battle.
    struct Services {
        // The stage's rows, the character table and the infinite run's start stage.
        BattleContext* context = nullptr;
        BattleSounds* sounds = nullptr;
        EnemyFieldEvents* events = nullptr;
        std::shared_ptr<const eng::TimeSource> clock;
        // Enemies walk only while the battle runs.
        const bool* isBattleNow = nullptr;
        // The world height above which hit-point bars would lie under the header.
        std::function<float()> hpBarCeiling;
    };
    explicit BattleEnemyField(Services services);
    ~BattleEnemyField() override;

    std::array<eng::Ref<eng::Node>, 4> enemyPositionList;
    eng::Ref<eng::Node> enemyParent;
    std::unique_ptr<BattleEnemy> enemyTemplate;
    eng::Ref<Pool> enemyDeathEffectPool;
    eng::Ref<DamageTextPool> damageTextPool;
    eng::Ref<DamageTextPool> damageTextPool_Critical;
    std::array<std::unique_ptr<BattleEffect>, 4> battleEffectList;
    eng::Ref<eng::Node> battleEffectParent;
    // Every living enemy, in order of creation.
    std::vector<eng::Ref<BattleEnemy>> battleEnemieList;
    // The stage's rows; none after FieldInit and throughout an infinite run.
    std::optional<std::vector<std::shared_ptr<MapMaster>>> createList;
    int stageEnemyAverageLevel = 0;
    int createdCount = 0;
    // Enemies killed since the battle opened (the simulator's report).
    int killCount = 0;

    void FieldInit();
    void CreateEnemy(int stageNum);
    eng::Routine EnemyCreate(int num);
    void CreateMugenEnemy();
    eng::Routine EnemyMugenCreate();
    void CalcAverageLevel();
    bool CheckAllEnemyCreated() const;
    bool CheckAllEnemyDestroyed() const;
    bool CheckMugenEnemyDestroyed() const { return battleEnemieList.empty(); }
    float GetWaveProgress() const;
    void CreateBattleEffect(int effectNum, eng::Vec2 pos) override;
    eng::Routine CreateBattleEffectCor(int effectNum, eng::Vec2 pos);

    // Builds the road's points, the containers and the pools; called once by the battle screen.
    void Build(const BattleLayout& layout);
    // The damage-number pools, made after the bullet pool so numbers draw above bullets.
    void BuildNumberPools(const BattleLayout& layout);

    const std::shared_ptr<const eng::TimeSource>& Clock() const { return services_.clock; }
    bool IsBattleNow() const { return *services_.isBattleNow; }
    BattleSounds& Sounds() const { return *services_.sounds; }
    EnemyFieldEvents& Events() const { return *services_.events; }
    float HpBarCeiling() const {
        return services_.hpBarCeiling ? services_.hpBarCeiling() : -std::numeric_limits<float>::infinity();
    }
    // A copy of the character table's row `charaNumber`, to be made an enemy.
    std::shared_ptr<CharacterMaster> CharacterRow(int charaNumber) const;

    void RemoveEnemy(const BattleEnemy& enemy);
    // The enemies' positions this frame, x and y apart so the slots' per-frame range tests
    // run over them four at a time.
    struct Positions {
        std::vector<float> x, y;
    };
    const Positions& EnemyPositions();
    void MarkPositionsChanged() { positionsChanged_ = true; }

private:
    BattleEnemy& SpawnEnemy();
    eng::Routine BossWarning();
    eng::Routine MugenStage(int s);
    // A wait in the battle's game time.
    eng::WaitAwaiter Wait(float seconds) const;

    Services services_;
    Positions positions_;
    uint64_t positionsFrame_ = 0;
    bool positionsChanged_ = true;
};
