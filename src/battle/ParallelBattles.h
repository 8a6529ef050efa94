#pragma once

#include <functional>
#include <vector>

#include "battle/BattleSimulation.h"

// Plays a list of battles on worker processes, each with a game of its own made after the fork;
// a worker takes the next battle of the list whenever it finishes one. A battle depends only on
// its options, so the results, handed back in list order, are those of one game playing the
// list from first to last.
class ParallelBattles {
public:
    using Player = std::function<BattleSimulation::Result(const BattleSimulation::Options&)>;
    // Makes a worker's player; called once in each worker, before its first battle.
    using PlayerFactory = std::function<Player()>;

    // jobs 1 plays the list in this process. Throws std::runtime_error when a worker cannot
    // start or stops before its battles are played.
    static std::vector<BattleSimulation::Result> Run(const std::vector<BattleSimulation::Options>& battles, int jobs,
                                                     const PlayerFactory& makePlayer);
};
