#pragma once

#include <string>

#include "combat/BattleCharacterStatus.h"
#include "engine/Image.h"

// What a hit knows of the enemy it lands on: its numbers, whether it is a boss, and the
// effects a hit can have on it.
class CombatEnemy : public eng::Image {
public:
    explicit CombatEnemy(std::string name) : eng::Image(std::move(name)) {}
    CombatEnemy(const CombatEnemy& other) = default;

    BattleCharacterStatus bcs;
    bool isBoss = false;

    bool GetBossBool() const { return isBoss; }
    virtual void Damage(int d) = 0;
    virtual void SetSlowSpeed(float addTime) = 0;
    virtual void SetStopSpeed(float addTime) = 0;
    virtual void ReturnPosition() = 0;
};
