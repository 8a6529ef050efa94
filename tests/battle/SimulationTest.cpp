/*
 * Runs whole battles without a player at the controls and checks their totals and their
 * repeatability. BattleSimulation::Run plays the battle described by the options inside a given
 * TestApp and returns a result, which ToJson writes as one line. The wall-clock time at its end
 * differs between runs, so it is cut off before lines are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleSimulation.h"
#include "support/TestApp.h"

namespace {

// The JSON line without its wall-clock figure.
std::string WithoutWallTime(const std::string& line) { return line.substr(0, line.find(",\"wallMs\"")); }

TEST(BattleSimulation, TheStarterAloneWinsTheFirstStage) {
    TestApp app;
    BattleSimulation::Options options;
    const BattleSimulation::Result result = BattleSimulation::Run(app.app(), options);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.kills, 8);
    EXPECT_EQ(result.gold, 8);
    // Eight kills at 5 experience and 1 gold apiece give 40 and 8.
    EXPECT_EQ(result.expMeet, 40);
    // More than 1080 frames, which is 30 seconds at 36 frames a second.
    EXPECT_GT(result.frames, 36 * 30);
}

TEST(BattleSimulation, TheSameSeedGivesTheSameLine) {
    TestApp app;
    BattleSimulation::Options options;
    options.mapNumber = 1;
    options.stageNumber = 4;
    options.plausible = true;
    options.seed = 9;
    const std::string first = BattleSimulation::Run(app.app(), options).ToJson(options);
    // The second run uses the same app on purpose: anything left behind by the first battle would
    // show up as a difference.
    const std::string second = BattleSimulation::Run(app.app(), options).ToJson(options);
    EXPECT_EQ(WithoutWallTime(first), WithoutWallTime(second));
    options.seed = 10;
    const std::string other = BattleSimulation::Run(app.app(), options).ToJson(options);
    EXPECT_NE(WithoutWallTime(first), WithoutWallTime(other));
}

TEST(BattleSimulation, AnInfiniteRunRetiresAfterItsStages) {
    TestApp app;
    BattleSimulation::Options options;
    options.mugen = true;
    options.mugenStart = 1;
    options.mugenMaxStages = 1;
    options.mapNumber = 2;
    options.plausible = true;
    options.speed = 4;
    const BattleSimulation::Result result = BattleSimulation::Run(app.app(), options);
    // A run that retires after reaching its stage limit counts as won.
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.mugenStagesCleared, 1);
    // Stage 1 pays its 26 kills and, at the end, 10 gold for the stage reached beyond the start.
    EXPECT_EQ(result.gold, 26 + 10);
}

}  // namespace
