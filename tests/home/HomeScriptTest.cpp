/*
 * Plays whole script files against a Home scene and then checks the record they leave behind. Each
 * test prepares just the characters, currencies or cleared stages its script needs, so the
 * expected totals follow from those starting values and the steps of the script. Most checks read
 * the stored record, which proves that the changes were saved; the rest look at live panels. The
 * suite's parameter is the language, so every script must give the same result in both.
 */
#include <gtest/gtest.h>

#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleItemButton.h"
#include "battle/BattlePanel.h"
#include "data/CharacterTable.h"
#include "home/HomeScene.h"
#include "home/WorldMapPanel.h"

// The scripted runs of tests/scripts, played in both languages.
class HomeScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(HomeScriptTest, PartyEditor) {
    HomeScene home(GetParam(), [](SaveData& save) {
        // The deck expected below is built from these characters, so they must be owned before the
        // script runs.
        for (int n : {3, 5, 7}) save.characterSaveDataList[n]->GetInit();
        save.gold = 150;
    });
    ASSERT_TRUE(home.Play("home_party.txt")) << home.error;
    const SaveData stored = home.Stored();
    EXPECT_EQ(stored.partySaveDataList[0]->deckList, (std::vector<int>{7, 5, -1, -1, 3, -1, -1, -1, -1, -1}));
    EXPECT_EQ(stored.partySaveDataList[1]->deckList, (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    // The script spends 100 of the 150 gold.
    EXPECT_EQ(stored.gold, 50);
    EXPECT_TRUE(stored.deckRockList[5]);
    // This one is read from the live record, not from storage.
    EXPECT_EQ(home.Save().characterSortNumber, 0);
}

TEST_P(HomeScriptTest, WorldMapToBattle) {
    HomeScene home(GetParam(), [](SaveData& save) { save.mapSaveDataList[1]->isEnable = true; });
    ASSERT_TRUE(home.Play("home_worldmap.txt")) << home.error;
    EXPECT_EQ(home.Home().worldMapPanel->nowMapNumber, 0);
    EXPECT_EQ(home.Home().worldMapPanel->nowStageNumber, 0);
    EXPECT_TRUE(home.Home().battlePanel->isBattleNow);
}

TEST_P(HomeScriptTest, PresentThenAnItemChosenForTheNextBattle) {
    HomeScene home(GetParam(), [](SaveData& save) {
        save.mapSaveDataList[0]->clearStageNumber = 10;
        save.getItemList[0] = save.getItemList[2] = 1;
        save.crystal = 250;
    });
    ASSERT_TRUE(home.Play("home_itembox_present.txt")) << home.error;
    // The choice made in the item box has to travel through the deck into the first item button of
    // the battle.
    EXPECT_EQ(home.Home().battlePanel->battleCreateButtonParent->battleItemButtons[0]->itemNumber, 2);
    const SaveData stored = home.Stored();
    // The present adds 1000 crystals to the 250 prepared above.
    EXPECT_EQ(stored.crystal, 1250);
    EXPECT_TRUE(stored.isGetPresent10);
    EXPECT_EQ(stored.partySaveDataList[0]->itemList, (std::vector<int>{2, -1, -1, -1}));
    for (int deck : {1, 2}) EXPECT_EQ(stored.partySaveDataList[deck]->itemList, (std::vector<int>(4, -1)));
    EXPECT_EQ(stored.getItemList[2], 1);
}

TEST_P(HomeScriptTest, ShopAndTraining) {
    HomeScene home(GetParam(), [](SaveData& save) {
        save.userRank = 10;
        save.crystal = 500;
    });
    // Copied as a number before the script runs, because the training changes the same character
    // in place.
    const int atkBefore = home.Home().characterTable->All()[0]->atk;
    ASSERT_TRUE(home.Play("home_shop_training.txt")) << home.error;
    const SaveData stored = home.Stored();
    EXPECT_EQ(stored.crystal, 0);
    EXPECT_EQ(stored.gold, 12600);
    EXPECT_EQ(stored.expMeet, 3600);
    EXPECT_EQ(stored.kisoAtkLevel, 2);
    EXPECT_EQ(stored.kisoAtkPowerLevel, 1);
    EXPECT_EQ(stored.kisoSpeedPercent, 1);
    EXPECT_EQ(stored.kisoSpeedLevel, 1);
    // Closing the training refreshed the deck, so the starter carries the new attack.
    EXPECT_EQ(home.Home().characterTable->All()[0]->atk, atkBefore + 10);
}

// The generator turns the parameter into a readable suffix, so a failure names the language
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Languages, HomeScriptTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });
