#pragma once

#include <string>

#include "combat/HitOperation.h"
#include "engine/Image.h"
#include "engine/Math.h"

class BattleCharacter;
class BattleEnemy;
class BattlePanel;

// A homing shot: it starts at the unit, re-aims at its enemy every frame and, within the hit
// radius, runs its hit operation and hides itself (back to the pool). The picture is the
// bullet itself, tinted by the shooter's attribute.
class Bullet : public eng::Image {
    ENG_CLONEABLE(Bullet)
public:
    explicit Bullet(std::string name = "Bullet");

    static constexpr float kSpeed = 600;     // layout units per second of game time
    static constexpr float kHitRadius = 30;  // layout units

    eng::Ref<BattlePanel> battlePanel;
    eng::Ref<BattleCharacter> battleCharacter;
    eng::Ref<BattleEnemy> battleEnemy;
    HitOperation callback;
    eng::Vec2 enemyPos;

    void ContentInit(BattleCharacter& bc, BattleEnemy& be, HitOperation act);
    void Update() override;
    // One frame of flight.
    void Step(float seconds);

private:
    void Retire();
    // The target's position has been seen at least once since launch.
    bool hasEnemyPos_ = false;
};
