/*
 * Plays a recorded sequence of player actions through the Home scene, one gold draw followed by
 * ten crystal draws, and compares storage before and after. The stored history serves as the
 * account of what was drawn, and the gains in the character list must agree with it.
 */
#include <gtest/gtest.h>

#include <map>

#include "home/GatyaHistory.h"
#include "home/HomeScene.h"

namespace {

// The scripted gacha runs of tests/scripts, in both languages, through the real Home scene.
class GatyaScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(GatyaScriptTest, OneGoldDrawAndTenCrystalDrawsAreStoredAsDrawn) {
    const bool japanese = GetParam() == 22;
    HomeScene home(GetParam(), [](SaveData& save) {
        save.gold = 1000;
        save.crystal = 500;
    });
    const SaveData before = home.Stored();
    ASSERT_TRUE(home.Play(japanese ? "home_gacha_ja.txt" : "home_gacha_en.txt")) << home.error;

    const SaveData stored = home.Stored();
    // One gold draw costs 100 of 1000, and the ten crystal draws cost 450 of 500.
    EXPECT_EQ(stored.gold, 900);
    EXPECT_EQ(stored.crystal, 50);
    EXPECT_EQ(stored.expMeet, before.expMeet);
    const auto history = GatyaHistory::FromJson(home.app->Stored(GatyaHistory::SAVE_KEY));
    ASSERT_TRUE(history);
    ASSERT_EQ(history->pulls.size(), 11u);
    // The newest pull comes first, so the gold draw is at the back and the last crystal draw at
    // the front.
    EXPECT_EQ(history->pulls.back().groupName, "ふわふわ招待");
    EXPECT_EQ(history->pulls.front().groupName_en, "Sparkle Invitation x10");
    // Each drawn character gained one copy per draw, and nobody else changed.
    std::map<size_t, int> drawn;
    for (const auto& pull : history->pulls) ++drawn[static_cast<size_t>(pull.character)];
    for (size_t n = 0; n < stored.characterSaveDataList.size(); ++n) {
        const int was = before.characterSaveDataList[n]->plusAmount;
        // From 0 copies, three draws give 3; from 99, two give 100. The count is asked first,
        // because drawn[n] would insert an entry for a character that was not drawn.
        const int expected = drawn.count(n) ? std::min(was + drawn[n], 100) : was;
        EXPECT_EQ(stored.characterSaveDataList[n]->plusAmount, expected) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GatyaScriptTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
