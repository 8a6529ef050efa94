#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

// The battle screen's designer data ("Layout/battle"): where the slots stand, the four
// points of the road, and the limits of the object pools. Positions are layout units of the
// field, origin at the screen's centre, y down.
struct BattleLayout {
    struct PoolSettings {
        int maxCount = 100;
        int prepareCount = 0;
        int interval = 3;
    };

    float slotSize = 190;
    std::vector<eng::Vec2> battleCharacters;
    std::vector<eng::Vec2> enemyPositionList;
    PoolSettings bulletPool;
    PoolSettings damageTextPool;
    PoolSettings damageTextPool_Critical;
    PoolSettings enemyDeathEffectPool;

    static inline const std::string FilePath = "Layout/battle";

    // Reads the running game's layout; throws std::runtime_error naming the fault.
    static BattleLayout Load();
    static BattleLayout Parse(const std::string& json);
};
