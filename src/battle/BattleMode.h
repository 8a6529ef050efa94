#pragma once

// What kind of battle opens: a stage of a world map, or an infinite run. The screen that opens
// the battle decides.
enum class BattleMode {
    MapStage,
    Mugen,
};
