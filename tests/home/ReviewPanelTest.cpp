/*
 * Checks the request to rate the game, due when the third map has ten cleared stages. It is marked
 * as seen in storage as soon as it shows, not when it is answered, so closing it and rating both
 * keep it away. The link opener is replaced in the last case, which records the address it is
 * given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameSettings.h"
#include "home/HomeScene.h"
#include "home/ReviewPanel.h"

namespace {

HomeScene::Prepare ThirdMapCleared(int stages, bool reviewed = false) {
    return [=](SaveData& save) {
        // Maps count from 0, so the third is index 2; the maps before it are opened as well.
        for (int m = 0; m < 3; ++m) save.mapSaveDataList[m]->isEnable = true;
        save.mapSaveDataList[2]->clearStageNumber = stages;
        // The present of the first map is long received, so only the request can show.
        save.isGetPresent10 = true;
        save.isReviewed = reviewed;
    };
}

}  // namespace

TEST(ReviewPanelTest, TheRequestShowsWhenTheThirdMapHasTenStagesAndIsMarkedShownAtOnce) {
    struct DueCase {
        int cleared;
        bool reviewed;
        bool shown;
        bool kept;
    };
    // The three outcomes in turn: not due and kept hidden, due and shown, already seen and
    // removed.
    const DueCase cases[] = {
        {9, false, false, true},
        {10, false, true, true},
        {10, true, false, false},
    };
    for (const DueCase& c : cases) {
        HomeScene home(10, ThirdMapCleared(c.cleared, c.reviewed));
        home.app->Frames(1);
        ReviewPanel* review = home.Home().reviewPanel.get();
        EXPECT_EQ(review != nullptr, c.kept) << c.cleared;
        if (review) {
            EXPECT_EQ(review->ActiveSelf(), c.shown) << c.cleared;
        }
        // Shown or long shown, the stored record says so; not yet due, it does not.
        EXPECT_EQ(home.Stored().isReviewed, c.shown || c.reviewed) << c.cleared;
    }
}

TEST(ReviewPanelTest, ClosingWithoutRatingStillKeepsItAwayForGood) {
    HomeScene home(22, ThirdMapCleared(10));
    ASSERT_TRUE(home.Run("tap ReviewPanel/box/closeButton\nframes 1")) << home.error;
    EXPECT_EQ(home.Home().reviewPanel.get(), nullptr);
    // The stored mark must survive a reopening even though the player never rated.
    ASSERT_TRUE(home.ReopenPartyScreen()) << home.error;
    EXPECT_TRUE(home.Stored().isReviewed);
}

TEST(ReviewPanelTest, RatingOpensTheStorePageOfTheSettings) {
    HomeScene home(10, ThirdMapCleared(12));
    std::vector<std::string> opened;
    // Keeps the address in a list so that no browser starts; returning true reports success.
    home.Home().reviewPanel->openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    ASSERT_TRUE(home.Run("tap ReviewPanel/box/reviewButton\nframes 1")) << home.error;
    EXPECT_EQ(opened, std::vector<std::string>{GameSettings::Load().reviewAddress});
    // Equality with the settings would also hold for two empty addresses, so the address itself
    // must have content.
    EXPECT_FALSE(opened.front().empty());
    EXPECT_EQ(home.Home().reviewPanel.get(), nullptr);
}
