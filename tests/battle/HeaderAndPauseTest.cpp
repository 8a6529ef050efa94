/*
 * Drives the header and the pause panel mostly by tapping their buttons, and checks the battle
 * clock, the lives, the title and the wave marker. The battle has its own clock, apart from the
 * app's. A speed chosen in the header goes into the save data and is applied again when a battle
 * opens or resumes. Since a new speed reaches the clock at the next frame, the tests step a frame
 * before reading it. Retiring goes through a confirmation and then ends the battle as a defeat.
 */
#include <gtest/gtest.h>

#include "battle/BattleCreateButton.h"
#include "battle/BattleFixture.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattleStopPanel.h"
#include "battle/WaveSlider.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

class HeaderAndPauseTest : public BattleFixture {
protected:
    BattleHeaderPanel& Header() { return *panel->battleHeaderPanel; }
    BattleStopPanel& Pause() { return *panel->battleStopPanel; }
    // Counts the hearts switched on, which is what the player sees, rather than the number kept in
    // nowLife.
    int LivesShown() {
        int n = 0;
        for (auto& heart : Header().lifeImageList) n += heart->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HeaderAndPauseTest, TheSpeedButtonCyclesTheBattleClockAndIsKept) {
    OpenQuietBattle();
    // The battle starts at x1, so the first tap gives x2 and the third comes round to x1 again.
    const char* labels[] = {"x2", "x4", "x1"};
    const float scales[] = {2, 4, 1};
    for (int i = 0; i < 3; ++i) {
        app_.Tap("BattleHeaderPanel/baisokuButton");
        app_.Frames(1);
        EXPECT_EQ(Header().baisokudoText->text, labels[i]);
        EXPECT_FLOAT_EQ(Clock().timeScale, scales[i]);
        EXPECT_FLOAT_EQ(App().clock.timeScale, 1);  // the rest of the game keeps its pace
    }
    // A fourth tap, from x1 to x2, leaves a speed other than normal in the save for the next
    // battle to pick up.
    app_.Tap("BattleHeaderPanel/baisokuButton");
    EXPECT_EQ(Save().gameTimeScale, 2);
    OpenQuietBattle();
    app_.Frames(1);
    EXPECT_FLOAT_EQ(Clock().timeScale, 2);
    EXPECT_EQ(Header().baisokudoText->text, "x2");
}

// A frame's game time is measured as it begins, so a speed asked for during a frame counts from
// the next one, as it did when the speed was the process clock's.
TEST_F(HeaderAndPauseTest, ASpeedChangeCountsFromTheNextFrame) {
    OpenQuietBattle();
    app_.Frames(1);
    panel->SetTimeScale(4);
    // The request is made, but the frame in progress keeps its old scale.
    EXPECT_FLOAT_EQ(Clock().timeScale, 1);
    app_.Frames(1);
    EXPECT_FLOAT_EQ(Clock().timeScale, 4);
    EXPECT_FLOAT_EQ(Clock().DeltaTime(), 4 * App().clock.unscaledDeltaTime);
}

TEST_F(HeaderAndPauseTest, PauseStopsEverythingAndResumeRestoresTheSavedSpeed) {
    Save().gameTimeScale = 2;
    SetRows({Row(0, 100, 1, 1, 2, 1)});
    panel->PanelInit(0);
    Row(0).kisoSpeed = 10;
    // One of each thing that runs on battle time is set going before the pause: a unit, a walking
    // enemy, a cooling button and a row still waiting to spawn.
    PlaceUnit(0, 0);
    BattleEnemy& walker = PlaceEnemy(Slot(0).position + eng::Vec2{60, 0});
    walker.moveStopTimer = 0;
    Bar().battleCreateButtons[0]->SetCoolTime();
    app_.Tap("BattleHeaderPanel/stopButton");
    ASSERT_TRUE(Pause().ActiveSelf());
    // Readings are taken once the pause is open and later compared exactly, so even one frame of
    // progress would fail.
    const float count = Slot(0).count;
    const float mana = Bar().nowMana;
    const eng::Vec2 at = walker.position;
    const float cool = Bar().battleCreateButtons[0]->coolImage->fillAmount;
    app_.Seconds(5);
    EXPECT_EQ(Slot(0).count, count);
    EXPECT_EQ(Bar().nowMana, mana);
    EXPECT_EQ(walker.position, at);
    EXPECT_EQ(Bar().battleCreateButtons[0]->coolImage->fillAmount, cool);
    // The one enemy is the walker placed by hand.
    EXPECT_EQ(Enemies().battleEnemieList.size(), 1u);  // the spawn wait is frozen too
    app_.Tap("BattleStopPanel/box/resumeButton");
    app_.Frames(1);
    EXPECT_FALSE(Pause().ActiveSelf());
    // The speed comes back from the save, 2, and not as the normal 1.
    EXPECT_FLOAT_EQ(Clock().timeScale, 2);
    EXPECT_TRUE(panel->isBattleNow);
}

TEST_F(HeaderAndPauseTest, RetiringAsksFirstAndIsThenADefeatAtNormalSpeed) {
    // Starting from 4 gives the last check its meaning: the clock has to drop to 1 once the battle
    // is lost.
    Save().gameTimeScale = 4;
    OpenQuietBattle();
    app_.Tap("BattleHeaderPanel/stopButton");
    app_.Tap("BattleStopPanel/box/retireButton");
    EXPECT_TRUE(app_.Find("BattleStopPanel/retireConfirmPanel")->ActiveInHierarchy());
    // Answering no closes the question alone; the pause panel stays open and the battle is not
    // decided.
    app_.Tap("retireConfirmPanel/box/noButton");
    EXPECT_FALSE(app_.Find("BattleStopPanel/retireConfirmPanel")->ActiveSelf());
    EXPECT_TRUE(Pause().ActiveSelf());
    EXPECT_FALSE(panel->battleResultPanel->ActiveSelf());
    app_.Tap("BattleStopPanel/box/retireButton");
    app_.Tap("retireConfirmPanel/box/yesButton");
    EXPECT_FALSE(Pause().ActiveSelf());
    EXPECT_TRUE(panel->battleResultPanel->ActiveSelf());
    EXPECT_FALSE(panel->battleResultPanel->isWonBool);
    app_.Frames(1);
    EXPECT_FLOAT_EQ(Clock().timeScale, 1);
}

TEST_F(HeaderAndPauseTest, LivesShowAsHeartsAndTheLifeItemRefillsThem) {
    OpenQuietBattle();
    EXPECT_EQ(LivesShown(), 3);
    // ChangeLife takes a difference, so 3 becomes 1.
    Header().ChangeLife(-2);
    EXPECT_EQ(LivesShown(), 1);
    Header().MaxHeelLife();
    EXPECT_EQ(LivesShown(), 3);
}

TEST_F(HeaderAndPauseTest, AStageShowsItsTitleAndAWaveMarkerThatNeverOvershoots) {
    // The first row spawns at once and the second waits far beyond the test, which keeps the stage
    // at one row of two.
    SetRows({Row(0, 100, 1, 1, 0, 0.1f), Row(0, 100, 1, 1, 1000, 1)});
    panel->PanelInit(0);
    EXPECT_EQ(Header().battleTitleText->text, "Breezy Meadow Stage 1");
    WaveSlider& slider = *Header().waveSlider;
    const float width = slider.myRect->size.x;
    // The marker is placed from the middle of the slider: minus half the width is the left end and
    // 0 the centre.
    EXPECT_FLOAT_EQ(slider.progressPos.x, -0.5f * width);
    app_.Frames(10);
    // A range, not an exact place: after ten frames the marker is between 8.7 and 26.1 units from
    // the left end.
    EXPECT_NEAR(slider.progressPos.x, -0.5f * width + 2.9f * 6, 2.9f * 3);
    // Plenty of time to reach the middle, so a marker that kept moving would be well past it by
    // now.
    app_.Seconds(5);
    EXPECT_FLOAT_EQ(slider.progressPos.x, 0);  // half the rows done: the middle
}

TEST_F(HeaderAndPauseTest, AnInfiniteRunHasNoSliderAndAnEmptyTitleAtFirst) {
    panel->PanelInit(-1, BattleMode::Mugen);
    EXPECT_FALSE(Header().waveSlider->ActiveSelf());
    EXPECT_EQ(Header().battleTitleText->text, "");
    EXPECT_TRUE(panel->mugenBG->ActiveSelf());
    EXPECT_EQ(ctx->mugenPanelClosed, 1);
    // The title is filled in when the first infinite stage begins, some seconds after opening.
    app_.Seconds(7.2f);
    EXPECT_EQ(Header().battleTitleText->text, "Infinity 1");
}

}  // namespace
