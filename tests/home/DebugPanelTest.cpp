/*
 * Drives the debug panel through a real Home scene: who gets its button, and what its stage clear
 * does to the save record. The scene is built from a prepared record, taps are sent as script
 * commands, and results are read both from the live record and from storage. The two differ while
 * the panel is open, because a clear changes memory at once and reaches storage by the time the
 * panel has closed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Button.h"
#include "home/DebugPanel.h"
#include "home/HomeScene.h"

TEST(DebugPanelTest, AClearGoesToTheHighestOpenMapAndPastEighteenOpensTheNext) {
    struct ClearCase {
        int openMaps;
        int clearedBefore;
        int clearedAfter;
        bool nextOpens;
    };
    const ClearCase cases[] = {
        {1, 0, 1, false},
        {1, 17, 18, false},
        {1, 18, 19, true},
        {3, 18, 19, true},
    };
    for (const ClearCase& c : cases) {
        HomeScene home(10, [&](SaveData& save) {
            for (int m = 0; m < c.openMaps; ++m) save.mapSaveDataList[m]->isEnable = true;
            // The highest open map has index openMaps - 1. With three open maps, the clear must
            // land on index 2 and may open index 3.
            save.mapSaveDataList[c.openMaps - 1]->clearStageNumber = c.clearedBefore;
            save.isGetPresent10 = save.isReviewed = true;
        });
        DebugPanel& debug = *home.Home().debugPanel;
        EXPECT_FALSE(debug.ActiveSelf());
        const std::string stored = home.app->Stored("SaveData");
        debug.OpenPanel();
        ASSERT_TRUE(home.Run("tap DebugPanel/box/stageClearButton")) << home.error;
        const auto& maps = home.Save().mapSaveDataList;
        EXPECT_EQ(maps[c.openMaps - 1]->clearStageNumber, c.clearedAfter);
        // Going from 17 to 18 leaves the next map shut; only the step from 18 to 19 opens it.
        EXPECT_EQ(maps[c.openMaps]->isEnable, c.nextOpens);
        EXPECT_EQ(home.app->Stored("SaveData"), stored);  // the button itself writes nothing

        ASSERT_TRUE(home.Run("tap DebugPanel/box/closeButton")) << home.error;
        EXPECT_FALSE(debug.ActiveSelf());
        EXPECT_EQ(home.Stored().mapSaveDataList[c.openMaps - 1]->clearStageNumber, c.clearedAfter);
    }
}

TEST(DebugPanelTest, ItsButtonIsOnlyThereForADeveloperAndOpensThePanel) {
    for (bool developer : {false, true}) {
        // The variable is set before the scene is built, so the buttons start out under the
        // setting being checked.
        if (developer) {
            setenv("FUWARIN_DEVELOPER", "1", 1);
        } else {
            unsetenv("FUWARIN_DEVELOPER");
        }
        HomeScene home(10, [](SaveData& save) { save.isGetPresent10 = true; });
        EXPECT_EQ(home.Home().debugButton->ActiveSelf(), developer);
        EXPECT_EQ(home.Home().resetButton->ActiveSelf(), developer);
        if (developer) {
            ASSERT_TRUE(home.Run("tap debugButton")) << home.error;
            EXPECT_TRUE(home.Home().debugPanel->ActiveSelf());
        }
    }
    // The environment belongs to the whole process, so a value left here would reach later tests.
    unsetenv("FUWARIN_DEVELOPER");
}
