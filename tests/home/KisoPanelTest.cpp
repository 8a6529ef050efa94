/*
 * Covers training from the price arithmetic up to the panel a player taps. The KisoPrice tests use
 * plain numbers and no scene, while the panel tests open KisoPanel in a Home scene and follow one
 * purchase through the material, the level, the labels and the buttons. Training is saved as it
 * happens, but the characters take on the new stats only when the panel closes and the deck is
 * refreshed.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "data/CharacterTable.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "home/HomeScene.h"
#include "home/KisoContent.h"
#include "home/KisoPanel.h"
#include "home/KisoPrice.h"

namespace {

TEST(KisoPriceTest, EachLevelCostsOneStepMore) {
    struct Case {
        int defaultValue, upRate, level, price;
    };
    // The price is the default plus the rate times the level: 100 + 50 * 2 = 200. With a rate of 0
    // the price stays at 300 even at level 40.
    const Case cases[] = {
        {100, 50, 0, 100},
        {100, 50, 1, 150},
        {100, 50, 2, 200},
        {300, 0, 40, 300},
        // A level no player reaches still prices at the int limit, not below zero.
        {100, 50, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KisoPrice::Price(c.defaultValue, c.upRate, c.level), c.price) << c.level;
    }
    // Having exactly the price is enough; one less is not.
    EXPECT_TRUE(KisoPrice::CanTrain(150, 150));
    EXPECT_FALSE(KisoPrice::CanTrain(149, 150));
    EXPECT_FALSE(KisoPrice::CanTrain(100, 0));  // a price of nothing is broken data
    // The level stays at the int limit, as adding one there would overflow.
    EXPECT_EQ(KisoPrice::NextLevel(INT_MAX), INT_MAX);
}

TEST(KisoPriceTest, LabelsShowTheBonusOfTheLevel) {
    struct Case {
        int index, level;
        const char* text;
    };
    // Each index has its own scale: level 3 reads +3% at index 2 but +0.3 at index 3, where a
    // level is worth a tenth. Whole results drop the decimal, so level 10 gives +1.
    const Case cases[] = {
        {0, 0, "+0%"}, {0, 7, "+7%"},  {1, 0, "+0"},  {1, 2, "+20"},   {2, 3, "+3%"},
        {3, 0, "+0"},  {3, 3, "+0.3"}, {3, 10, "+1"}, {3, 25, "+2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(KisoPrice::AmountText(c.index, c.level), c.text) << c.index << "/" << c.level;
}

// The shipped prices: damage 300 + 100 L, attack 200 + 80 L, speed rate 400 + 120 L, speed 350 + 100 L.
class KisoPanelTest : public ::testing::TestWithParam<int> {
protected:
    // The flags come in the order of kisoContents, the same order as the prices listed above.
    static std::array<bool, 4> Pressable(KisoPanel& panel) {
        std::array<bool, 4> on{};
        for (int i = 0; i < 4; ++i) on[i] = panel.kisoContents[i]->myButton->interactable;
        return on;
    }
};

TEST_P(KisoPanelTest, TrainingSpendsMaterialRaisesTheLevelAndTurnsOffWhatIsNoLongerAffordable) {
    HomeScene home(GetParam(), [](SaveData& save) { save.expMeet = 500; });
    home.app->Tap("toolbar/kisoButton");
    KisoPanel& panel = *home.app->FindAs<KisoPanel>("KisoPanel");
    ASSERT_TRUE(panel.ActiveInHierarchy());
    // At level 0 the prices are 300, 200, 400 and 350, so 500 covers any one of them.
    EXPECT_EQ(Pressable(panel), (std::array{true, true, true, true}));
    EXPECT_EQ(panel.kisoContents[1]->valueText->text, "200");

    home.app->Tap("row1/kisoContent1/myButton");
    EXPECT_EQ(panel.kisoContents[1]->GetNowValue(), 280);
    EXPECT_EQ(panel.atkPowerAmountText->text, "+10");
    // 500 - 200 leaves 300. That still pays for 300 and for the raised 280, but not for 400 or
    // 350, so buttons the player did not touch must be updated too.
    EXPECT_EQ(Pressable(panel), (std::array{true, true, false, false}));
    EXPECT_EQ(home.app->FindAs<eng::Text>("HomeHeaderPanel/expMeetTextChip/expMeetText")->text, "300");

    home.app->Tap("row0/kisoContent0/myButton");
    // The second purchase takes the remaining 300, which turns off all four.
    EXPECT_EQ(Pressable(panel), (std::array{false, false, false, false}));
    EXPECT_EQ(panel.atkAmountText->text, "+1%");
    home.app->Tap("row0/kisoContent0/myButton");  // off: nothing happens

    // The panel is still open here, so these values show that training does not wait for the close
    // to be stored.
    const SaveData stored = home.Stored();
    EXPECT_EQ(stored.expMeet, 0);
    EXPECT_EQ(stored.kisoAtkLevel, 1);
    EXPECT_EQ(stored.kisoAtkPowerLevel, 1);
    EXPECT_EQ(stored.kisoSpeedPercent, 0);
    EXPECT_EQ(stored.kisoSpeedLevel, 0);
}

TEST_P(KisoPanelTest, OpeningShowsTheLevelsAndClosingRefreshesTheDeck) {
    HomeScene home(GetParam(), [](SaveData& save) {
        save.expMeet = 10000;
        save.kisoSpeedLevel = 3;
        save.kisoAtkPowerLevel = 2;
    });
    // A reference, so the reads after the close see the refreshed character; the two values below
    // are copies from before the training.
    CharacterMaster& starter = *home.Home().characterTable->All()[0];
    const int atkBefore = starter.atk;
    const float speedBefore = starter.kisoSpeed;
    home.app->Tap("toolbar/kisoButton");
    KisoPanel& panel = *home.app->FindAs<KisoPanel>("KisoPanel");
    EXPECT_EQ(panel.spdAddAmountText->text, "+0.3");
    EXPECT_EQ(panel.atkPowerAmountText->text, "+20");
    // The speed price at level 3 is 350 + 100 * 3.
    EXPECT_EQ(panel.kisoContents[3]->valueText->text, "650");

    home.app->Tap("row1/kisoContent1/myButton");
    home.app->Tap("row3/kisoContent3/myButton");
    // The stats follow when the deck is refreshed, which the close does.
    EXPECT_EQ(starter.atk, atkBefore);
    home.app->Tap("KisoPanel/box/closeButton");
    EXPECT_FALSE(panel.ActiveInHierarchy());
    // One more attack level is worth 10, on top of the two levels the record began with.
    EXPECT_EQ(starter.atk, atkBefore + 10);
    EXPECT_GT(starter.kisoSpeed, speedBefore);
}

INSTANTIATE_TEST_SUITE_P(Languages, KisoPanelTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

}  // namespace
