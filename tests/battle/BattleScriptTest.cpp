#include <gtest/gtest.h>

#include "engine/Text.h"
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

// The same record, played with the keys in both languages.
class KeysScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(KeysScriptTest, ABattleByKeys) {
    HomeScene home(GetParam(), PastTheTutorial);
    ASSERT_TRUE(home.Play("keys_battle.txt")) << home.error;
    // The speed keys went through the button, which hands the speed to the record.
    EXPECT_EQ(home.Stored().gameTimeScale, 2);
}

TEST_P(KeysScriptTest, HomeScreensByKeysAndTheDetailBrowsedByTheArrows) {
    HomeScene home(GetParam(), PastTheTutorial);
    ASSERT_TRUE(home.Play("keys_home.txt")) << home.error;
    EXPECT_EQ(home.Stored().gold, 0);
    auto name = [&] { return home.app->FindAs<eng::Text>("CharacterDiscPanel/box/characterNameText")->text; };
    const std::string first = name();
    ASSERT_TRUE(home.Run("key Right")) << home.error;
    const std::string second = name();
    EXPECT_NE(second, first);
    ASSERT_TRUE(home.Run("key Left")) << home.error;
    EXPECT_EQ(name(), first);
    ASSERT_TRUE(home.Run("key Down\nkey Up\nkey Down")) << home.error;
    EXPECT_EQ(name(), second);
    ASSERT_TRUE(home.Run("key Esc\nexpect CharacterDiscPanel hidden")) << home.error;
}

INSTANTIATE_TEST_SUITE_P(Languages, KeysScriptTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
