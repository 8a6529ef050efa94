/*
 * Checks that a list of battles shared among worker processes gives the same results, in the same
 * order, as playing it in one process. ParallelBattles::Run takes a factory that makes a player,
 * and the player turns the options of one battle into a result. One test plays real games through
 * TestApp; the others use small fake players that report who played what, or that fail on a chosen
 * seed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/ParallelBattles.h"
#include "support/TestApp.h"

namespace {

using Options = BattleSimulation::Options;

// The seed is the index plus one, so it identifies a battle within the list; the fake players rely
// on this.
std::vector<Options> Stages(int count) {
    std::vector<Options> battles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        battles[i].stageNumber = i % 3;
        battles[i].seed = static_cast<uint64_t>(i + 1);
        battles[i].plausible = true;
        battles[i].speed = 4;
    }
    return battles;
}

// The JSON lines without their wall-clock figures.
std::vector<std::string> Lines(const std::vector<Options>& battles,
                               const std::vector<BattleSimulation::Result>& results) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < results.size(); ++i) {
        const std::string line = results[i].ToJson(battles[i]);
        // If the marker were absent, find would return npos and substr would keep the whole line.
        lines.push_back(line.substr(0, line.find(",\"wallMs\"")));
    }
    return lines;
}

// The player holds the game by shared pointer, so the game outlives the factory call and serves
// again for the player's next battle.
ParallelBattles::PlayerFactory RealGames() {
    return [] {
        auto game = std::make_shared<TestApp>();
        return [game](const Options& o) { return BattleSimulation::Run(game->app(), o); };
    };
}

TEST(ParallelBattles, WorkersGiveTheResultsOfOneGameInListOrder) {
    const std::vector<Options> battles = Stages(5);
    const auto alone = ParallelBattles::Run(battles, 1, RealGames());
    const auto together = ParallelBattles::Run(battles, 3, RealGames());
    // The size is asserted first because Lines indexes the battles by the position of the result.
    ASSERT_EQ(together.size(), battles.size());
    EXPECT_EQ(Lines(battles, together), Lines(battles, alone));
}

TEST(ParallelBattles, EveryBattleIsPlayedOnceWhateverTheWorkerCount) {
    const std::vector<Options> battles = Stages(40);
    // Each result tells which battle was played and by which process.
    const ParallelBattles::PlayerFactory echo = [] {
        return [](const Options& o) {
            BattleSimulation::Result r;
            r.kills = static_cast<int>(o.seed);
            r.lives = static_cast<int>(::getpid());
            return r;
        };
    };
    // 7 does not divide the 40 battles evenly, and 64 asks for more workers than there are
    // battles.
    for (const int jobs : {1, 2, 7, 64}) {
        const auto results = ParallelBattles::Run(battles, jobs, echo);
        ASSERT_EQ(results.size(), battles.size()) << jobs << " jobs";
        for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].kills, static_cast<int>(i + 1));
        EXPECT_EQ(results[0].lives == ::getpid(), jobs == 1) << "jobs 1 plays in this process";
    }
}

TEST(ParallelBattles, AWorkerThatStopsOrFailsIsAnError) {
    const std::vector<Options> battles = Stages(6);
    const ParallelBattles::PlayerFactory dies = [] {
        return [](const Options& o) {
            // _exit ends the whole process at once, so this player may only run in a worker. With
            // one job it would end the test program itself.
            if (o.seed == 4) ::_exit(3);
            return BattleSimulation::Result{};
        };
    };
    const ParallelBattles::PlayerFactory throws = [] {
        return [](const Options& o) {
            if (o.seed == 2) throw std::runtime_error("no such stage");
            return BattleSimulation::Result{};
        };
    };
    const ParallelBattles::PlayerFactory cannotStart = []() -> ParallelBattles::Player {
        throw std::runtime_error("no assets");
    };
    // The three failures are a process that ends early, a battle that throws and a factory that
    // throws before any battle. All must reach the caller as a runtime_error.
    for (const auto& player : {dies, throws, cannotStart}) {
        EXPECT_THROW(ParallelBattles::Run(battles, 3, player), std::runtime_error);
    }
}

}  // namespace
