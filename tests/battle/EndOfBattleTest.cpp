/*
 * Plays battles to their end through the fixture, then checks the result panel, the lives in the
 * header and the save data. A battle ends here when the lives run out at the goal, when the last
 * enemy of the rows is killed or gets through, or when the player gives up on the stop panel.
 * Tests either open a quiet battle and place enemies by hand, or set rows, call PanelInit and let
 * time pass until they have spawned. Arrivals at the goal are handled inside a frame, so those
 * tests step one after the setup, while Damage takes effect within the call.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattleStopPanel.h"
#include "engine/Text.h"

namespace {

class EndOfBattleTest : public BattleFixture {
protected:
    BattleResultPanel& Result() { return *panel->battleResultPanel; }
    BattleHeaderPanel& Header() { return *panel->battleHeaderPanel; }
    // An enemy one frame from the goal.
    BattleEnemy& AtTheGoal() {
        // Point 3 is the end of the road. Position and moveCount have to agree: standing on that
        // point with moveCount at 3, the enemy counts as arrived in the next frame.
        BattleEnemy& enemy = PlaceEnemy(Enemies().enemyPositionList[3]->position);
        enemy.moveStopTimer = 0;
        enemy.moveCount = 3;
        return enemy;
    }
};

TEST_F(EndOfBattleTest, TheThirdLifeLostIsADefeatAndAFourthChangesNothing) {
    OpenQuietBattle();
    AtTheGoal();
    AtTheGoal();
    // Both enemies arrive in this one frame and each costs a life, so 3 goes to 1.
    app_.Frames(1);
    EXPECT_EQ(Header().nowLife, 1);
    EXPECT_FALSE(Result().ActiveSelf());
    // Two arrivals against one remaining life: the first ends the battle, and the second must not
    // take the count to -1.
    AtTheGoal();
    AtTheGoal();
    app_.Frames(1);
    EXPECT_EQ(Header().nowLife, 0);
    EXPECT_TRUE(Result().ActiveSelf());
    EXPECT_EQ(Result().resultText->text, "DEFEAT");
    EXPECT_FALSE(panel->isBattleNow);
    app_.Frames(1);
    EXPECT_FLOAT_EQ(Clock().timeScale, 1);
}

TEST_F(EndOfBattleTest, TheLastEnemyAtTheGoalWithLivesLeftIsAVictory) {
    // The fourth argument is the number of enemies the row sends, here a single one.
    SetRows({Row(0, 100, 1, 1, 0, 0.1f)});
    panel->PanelInit(0);
    app_.Seconds(0.5f);
    ASSERT_EQ(Enemies().battleEnemieList.size(), 1u);
    BattleEnemy& last = *Enemies().battleEnemieList[0];
    // This arrival does two things at once: it costs a life, 3 to 2, and it clears the field. With
    // lives left, the cleared field decides the outcome.
    last.position = Enemies().enemyPositionList[3]->position;
    last.moveCount = 3;
    app_.Frames(1);
    EXPECT_EQ(Header().nowLife, 2);
    EXPECT_TRUE(Result().ActiveSelf());
    EXPECT_EQ(Result().resultText->text, "WIN");
}

TEST_F(EndOfBattleTest, TheLastKillIsAVictory) {
    SetRows({Row(0, 100, 1, 2, 0, 0.1f)});
    panel->PanelInit(0);
    app_.Seconds(0.5f);
    ASSERT_EQ(Enemies().battleEnemieList.size(), 2u);
    // A killed enemy leaves the list during the call, so index 0 means the second enemy the next
    // time.
    Enemies().battleEnemieList[0]->Damage(100000);
    EXPECT_FALSE(Result().ActiveSelf());
    Enemies().battleEnemieList[0]->Damage(100000);
    EXPECT_TRUE(Result().ActiveSelf());
    EXPECT_TRUE(Result().isWonBool);
}

TEST_F(EndOfBattleTest, AResultOpensOnceAndPaysOnce) {
    SetRows({Row(0, 100, 1, 1, 0, 0.1f)});
    panel->PanelInit(0);
    app_.Seconds(0.5f);
    panel->battleStopPanel->PanelInit();
    panel->battleStopPanel->PressLoseEnd();
    ASSERT_TRUE(Result().ActiveSelf());
    // Taken after the result has opened, so anything the late kill added would show as a
    // difference.
    const int gold = Save().gold;
    const int expMeet = Save().expMeet;
    // A bullet still landing after the end kills the last enemy: no victory, no second payment.
    Enemies().battleEnemieList[0]->Damage(100000);
    EXPECT_EQ(Result().resultText->text, "DEFEAT");
    EXPECT_EQ(Save().gold, gold);
    EXPECT_EQ(Save().expMeet, expMeet);
}

TEST_F(EndOfBattleTest, NothingMovesOnceTheResultIsUp) {
    OpenQuietBattle();
    BattleEnemy& enemy = PlaceEnemy(Enemies().enemyPositionList[0]->position);
    // Nothing but the end of the battle holds this enemy back; otherwise two seconds of walking
    // would change its position.
    enemy.moveStopTimer = 0;
    panel->battleStopPanel->PanelInit();
    panel->battleStopPanel->PressLoseEnd();
    const eng::Vec2 at = enemy.position;
    app_.Seconds(2);
    EXPECT_EQ(enemy.position, at);
}

}  // namespace

namespace {

// Bullets in flight when the result opens hold still under it and are back in their pool once
// the battle closes, so the next battle neither resumes them nor makes new ones beside them.
TEST_F(EndOfBattleTest, BulletsAtTheResultHoldStillAndAreHandedBackWhenTheBattleCloses) {
    for (int battle = 0; battle < 3; ++battle) {
        OpenQuietBattle();
        BattleCharacter& shooter = PlaceUnit(0, 0);
        // The target stands 500 units off, far enough that the bullets are still flying two frames
        // later.
        BattleEnemy& enemy = PlaceEnemy(shooter.position + eng::Vec2{500, 0});
        for (int i = 0; i < 10; ++i) {
            Bullet* bullet = panel->battleActiveAction->CreateBullet();
            bullet->position = shooter.position;
            bullet->ContentInit(shooter, enemy, Hit(&BattleActiveAction::NormalAtkCallback));
        }
        app_.Frames(2);
        panel->battleStopPanel->PressLoseEnd();
        ASSERT_EQ(Bullets().size(), 10u) << battle;
        const eng::Vec2 at = Bullets()[0]->Place();
        app_.Seconds(1);
        EXPECT_EQ(Bullets()[0]->Place(), at) << battle;
        // Closing the result closes the whole battle panel with it, and that is when the bullets
        // go back to the pool.
        Result().SelfClose();
        ASSERT_FALSE(panel->ActiveSelf()) << battle;
        EXPECT_TRUE(Bullets().empty()) << battle;
        // Ten bullets are fired per battle, so a pool that failed to reuse them would hold 20
        // objects after the second battle and 30 after the third.
        EXPECT_LE(Field().bulletPool->Children().size(), 10u) << battle;
    }
}

TEST_F(EndOfBattleTest, DeathEffectsDoNotPileUpBattleAfterBattle) {
    Pool& effects = *Enemies().enemyDeathEffectPool;
    for (int battle = 0; battle < 3; ++battle) {
        OpenQuietBattle();
        // Each enemy is killed as soon as it is placed and leaves one death effect, six per
        // battle.
        for (int i = 0; i < 6; ++i) PlaceEnemy({0, 100.0f * i}).Damage(1000000);
        ASSERT_EQ(effects.pooledObjectList.size(), 6u) << battle;
        panel->BattleClose();
        // Closing switches the effects off but keeps them in the pool, so the count stays at 6
        // over three battles instead of growing to 18.
        for (const auto& ref : effects.pooledObjectList) EXPECT_FALSE(ref->ActiveSelf()) << battle;
        EXPECT_EQ(effects.Children().size(), 6u) << battle;
    }
}

}  // namespace
