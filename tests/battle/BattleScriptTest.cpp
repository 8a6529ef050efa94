#include <gtest/gtest.h>

#include "home/HomeScene.h"

namespace {

TEST(BattleScriptTest, AStageFromTheWorldMapAndBack) {
    HomeScene home(10, PastTheTutorial);
    ASSERT_TRUE(home.Play("battle_stage.txt")) << home.error;
    const SaveData stored = home.Stored();
    // A replayed stage pays half: eight kills, 4 gold and 20 experience material.
    EXPECT_EQ(stored.gold, 4);
    EXPECT_EQ(stored.expMeet, 20);
    EXPECT_EQ(stored.mapSaveDataList[0]->clearStageNumber, 4);
}

}  // namespace
