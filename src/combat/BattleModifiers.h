#pragma once

#include <functional>
#include <string>

// The state one battle changes as it runs: the supporters' bonuses, the items in effect, the
// mode. The battle screen makes a fresh one each time a battle opens, so nothing of a battle
// leaks into the next.
struct BattleModifiers {
    // Infinite run rather than a map stage.
    bool IS_MUGEN_STAGE = false;
    // Bonuses, neutral at 1; raised by supporters on the field.
    float ADD_ATK = 1;
    float ADD_ATK_SPEED = 1;
    float ADD_CRITICAL_RATE = 1;
    float ADD_CRITICAL_DAMAGE_RATE = 1;
    // Added to 1 in every unit's attack while the attack item is in effect.
    float ADD_ATK_RATE_ITEM = 0;
    // Extra rate on the mana a kill pays: 1 while the mana item is in effect.
    float ENEMY_MANA_RATE = 0;
    // Frames in which some slot had an enemy in range; nothing reads it.
    int totalHitCount = 0;
    // Where the "Fusion limit." caution goes.
    std::function<void(const std::string&)> showCaution;

    // The bonuses before any supporter: basic training raises the attack by a percent a level.
    void AddKoukaInit(int kisoAtkLevel) {
        ADD_ATK = static_cast<float>(kisoAtkLevel) / 100.0f + 1.0f;
        ADD_ATK_SPEED = 1;
        ADD_CRITICAL_RATE = 1;
        ADD_CRITICAL_DAMAGE_RATE = 1;
    }
};
