#include <gtest/gtest.h>

#include "home/HomeScene.h"

namespace {

// A record past the opening stories: map 0 cleared up to stage 4, two characters in the
// deck and every item in it.
void PastTheTutorial(SaveData& save) {
    save.mapSaveDataList[0]->clearStageNumber = 4;
    save.characterSaveDataList[1]->GetInit();
    save.partySaveDataList[0]->deckList = {0, 1, -1, -1, -1, -1, -1, -1, -1, -1};
    save.partySaveDataList[0]->itemList = {0, 1, 2, 3};
    for (int item = 0; item < 4; ++item) save.getItemList[item] = 1;
}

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
