/*
 * Checks the one-time gift of 1000 crystals: when its dialog appears, what receiving it stores,
 * and how the sum behaves near the int limit. Each scene opens with a prepared save, and the
 * dialog is then hidden until due, shown, or removed for good once the received flag is set.
 * Storage is read back separately from memory, because the flag and the crystals have to be saved
 * together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Text.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeScene.h"
#include "home/PresentPanel.h"

namespace {

HomeScene::Prepare Cleared(int stagesOfMap0, bool received = false, int crystal = 250) {
    return [=](SaveData& save) {
        // Ten cleared stages on map 0 make the gift due, nine do not.
        save.mapSaveDataList[0]->clearStageNumber = stagesOfMap0;
        save.isGetPresent10 = received;
        save.crystal = crystal;
    };
}

}  // namespace

TEST(PresentPanelTest, ThePartyScreenShowsThePresentOnlyOnceMap0HasTenStagesAndUntilReceived) {
    struct DueCase {
        int cleared;
        bool received;
        bool shown;
        bool kept;
    };
    const DueCase cases[] = {
        {0, false, false, true}, {9, false, false, true},  {10, false, true, true},
        {20, false, true, true}, {20, true, false, false},  // received long ago: the dialog goes for good
    };
    for (const DueCase& c : cases) {
        HomeScene home(10, Cleared(c.cleared, c.received));
        // Lets a frame pass so that a dialog dropped at opening is really gone before the pointer
        // is read.
        home.app->Frames(1);
        PresentPanel* present = home.Home().presentPanel.get();
        EXPECT_EQ(present != nullptr, c.kept) << c.cleared;
        // Hidden and removed are different outcomes: below ten stages the dialog exists but is
        // inactive, after receiving the pointer is null.
        if (present) {
            EXPECT_EQ(present->ActiveSelf(), c.shown) << c.cleared;
        }
    }
}

TEST(PresentPanelTest, ReceivingSavesTheCrystalsWithTheFlagAndTheDialogNeverReturns) {
    for (int language : {10, 22}) {
        HomeScene home(language, Cleared(10));
        ASSERT_TRUE(home.Home().presentPanel->ActiveSelf());
        const SaveData before = home.Stored();
        EXPECT_EQ(before.crystal, 250);
        EXPECT_FALSE(before.isGetPresent10);

        // The balance goes from 250 to 1250, and the extra frame lets the closed dialog disappear.
        ASSERT_TRUE(home.Run("tap PresentPanel/box/receiveButton\nframes 1")) << home.error;
        const SaveData after = home.Stored();
        EXPECT_EQ(after.crystal, 1250);
        EXPECT_TRUE(after.isGetPresent10);
        EXPECT_EQ(home.Home().homeHeaderPanel->crystalText->text, "1,250");
        EXPECT_EQ(home.Home().presentPanel.get(), nullptr);

        // A second visit finds the stored flag and must not pay again, so the balance stays at
        // 1250.
        ASSERT_TRUE(home.ReopenPartyScreen()) << home.error;
        EXPECT_EQ(home.Stored().crystal, 1250);
        EXPECT_EQ(home.Save().crystal, 1250);
    }
}

TEST(PresentPanelTest, TheCrystalsStopAtTheIntLimit) {
    struct SumCase {
        int crystal;
        int after;
    };
    // INT_MAX - 1000 reaches the limit exactly, while INT_MAX - 999 would pass it by one and is
    // held there. A negative balance is simply added to: -5 gives 995.
    const SumCase cases[] = {
        {0, 1000}, {INT_MAX - 1000, INT_MAX}, {INT_MAX - 999, INT_MAX}, {INT_MAX, INT_MAX}, {-5, 995},
    };
    for (const SumCase& c : cases) EXPECT_EQ(PresentPanel::CrystalAfterPresent(c.crystal), c.after) << c.crystal;

    HomeScene home(10, Cleared(10, false, INT_MAX - 10));
    ASSERT_TRUE(home.Run("tap PresentPanel/box/receiveButton")) << home.error;
    EXPECT_EQ(home.Save().crystal, INT_MAX);
    // Stored as summed; the next launch reads it back within the range the game computes with.
    EXPECT_NE(home.app->Stored("SaveData").find("\"crystal\":2147483647,"), std::string::npos);
    // Reading the save lowers the balance to MAX_CURRENCY, so this value differs from the raw
    // number in the stored text.
    EXPECT_EQ(home.Stored().crystal, SaveData::MAX_CURRENCY);
}
