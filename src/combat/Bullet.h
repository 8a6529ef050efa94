#pragma once

#include <memory>
#include <string>

#include "combat/HitOperation.h"
#include "engine/Image.h"
#include "engine/Math.h"

class BattleActiveAction;
class CombatEnemy;
class CombatUnit;

// A homing shot: it starts at the unit, re-aims at its enemy every frame and, within the hit
// radius, runs its hit operation and hides itself (back to the pool). The picture is the
// bullet itself, tinted by the shooter's attribute: a glow with a white-hot core and a short
// fading trail, so a shot reads as one on a crowded field. While the attribute marks are shown,
// the shooter's mark rides on the core.
class Bullet : public eng::Image {
    ENG_CLONEABLE(Bullet)
public:
    explicit Bullet(std::string name = "Bullet");

    static constexpr float kSpeed = 600;     // layout units per second of game time
    static constexpr float kHitRadius = 30;  // layout units

    // The skill table that fired it: while its battle is not running, the bullet holds still.
    eng::Ref<BattleActiveAction> battleActiveAction;
    eng::Ref<CombatUnit> battleCharacter;
    eng::Ref<CombatEnemy> battleEnemy;
    HitOperation callback;
    eng::Vec2 enemyPos;
    std::shared_ptr<eng::Sprite> core;  // drawn untinted over the glow
    int attribute = -1;                 // the shooter's

    void ContentInit(CombatUnit& bc, CombatEnemy& be, HitOperation act);
    void Update() override;
    // One frame of flight.
    void Step(float seconds);
    void Draw(eng::Renderer& renderer) const override;

private:
    void Retire();
    eng::Vec2 heading_;  // unit vector of the last move; zero before it first moved
    // The target's position has been seen at least once since launch.
    bool hasEnemyPos_ = false;
};
