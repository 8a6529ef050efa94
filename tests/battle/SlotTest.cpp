/*
 * Checks the slots of the battle field: where units go, when they fire, which enemies they aim at
 * and how the range circle and the fusion item behave. SetUp opens a quiet battle, into which the
 * tests place units and enemies by hand. The counter behind the firing belongs to the slot and
 * grows frame by frame only while a battle runs and an enemy is in range.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/DragImage.h"
#include "engine/Image.h"

namespace {

class SlotTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        OpenQuietBattle();
    }
    // Frames until slot 0 fires (a bullet leaves), 0 if not within the limit.
    int FramesUntilFire(int limit = 700) {
        for (int frame = 1; frame <= limit; ++frame) {
            app_.Frames(1);
            if (!Bullets().empty()) return frame;
        }
        return 0;
    }
};

TEST_F(SlotTest, SummonsGoToTheLowestFreeSlot) {
    EXPECT_EQ(Field().GetEmptyFieldNumber(), 0);
    PlaceUnit(0, 0);
    PlaceUnit(2, 0);
    EXPECT_EQ(Field().GetEmptyFieldNumber(), 1);
    for (int i = 0; i < static_cast<int>(Field().battleCharacters.size()); ++i) {
        if (Slot(i).EmptyCheck()) PlaceUnit(i, 0);
    }
    // With no free slot the answer is -1, which must not be used as an index.
    EXPECT_EQ(Field().GetEmptyFieldNumber(), -1);
}

struct TimerCase {
    float speed;
    int battleSpeed;
    int fireFrame;
};

TEST_F(SlotTest, TheCounterFiresWhenItPassesSixHundred) {
    // Speed 10 reaches exactly 600 after 60 frames, which is not enough.
    const TimerCase cases[] = {{10, 1, 61}, {10, 2, 31}, {1, 1, 601}, {12, 4, 13}};
    for (const auto& c : cases) {
        Save().gameTimeScale = c.battleSpeed;
        OpenQuietBattle();
        Row(0).kisoSpeed = c.speed;
        PlaceUnit(0, 0);
        Slot(0).count = 0;
        PlaceEnemy(Slot(0).position + eng::Vec2{60, 0});
        EXPECT_EQ(FramesUntilFire(), c.fireFrame) << "speed " << c.speed << " x" << c.battleSpeed;
        panel->BattleClose();
    }
}

TEST_F(SlotTest, TheCounterWaitsForAnEnemyInRange) {
    Row(0).kisoSpeed = 10;
    PlaceUnit(0, 0);
    Slot(0).count = 599;
    app_.Frames(30);
    EXPECT_EQ(Slot(0).count, 599);  // no enemy at all
    BattleEnemy& far = PlaceEnemy(Slot(0).position + eng::Vec2{600, 0});
    app_.Frames(30);
    EXPECT_EQ(Slot(0).count, 599);                        // out of range
    // The circle is 460 across, so its radius is 230, and an enemy exactly on the edge counts as
    // inside. One frame then lifts the counter from 599 to 609.
    far.position = Slot(0).position + eng::Vec2{230, 0};  // exactly on the circle of range class 2
    EXPECT_EQ(FramesUntilFire(2), 1);
}

TEST_F(SlotTest, NothingCountsWhileTheBattleIsNotRunning) {
    Row(0).kisoSpeed = 10;
    PlaceUnit(0, 0);
    PlaceEnemy(Slot(0).position + eng::Vec2{60, 0});
    panel->isBattleNow = false;
    // 100 frames would be enough to fire at this speed, as the 61st frame passes 600 in a running
    // battle.
    app_.Frames(100);
    EXPECT_EQ(Slot(0).count, 0);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(SlotTest, TheCounterBelongsToTheSlot) {
    PlaceUnit(0, 0);
    Slot(0).count = 100;
    Slot(5).count = 450;
    // DropCheck is called on the target with the source as argument. The unit moves to slot 5,
    // while both counters stay where they are.
    Slot(5).DropCheck(Slot(0));
    EXPECT_TRUE(Slot(0).EmptyCheck());
    EXPECT_EQ(Slot(0).count, 100);
    EXPECT_EQ(Slot(5).count, 450);
}

TEST_F(SlotTest, TheTargetListHoldsTheEnemiesInRangeInCreationOrder) {
    PlaceUnit(0, 0);  // range class 2: 460 across
    BattleEnemy& a = PlaceEnemy(Slot(0).position + eng::Vec2{200, 0});
    // One unit beyond the radius of 230, so this enemy is left out.
    PlaceEnemy(Slot(0).position + eng::Vec2{0, 231});
    BattleEnemy& c = PlaceEnemy(Slot(0).position + eng::Vec2{-100, 100});
    Slot(0).GetTargetEnemyList();
    ASSERT_EQ(Slot(0).targetEnemyList.size(), 2u);
    EXPECT_EQ(Slot(0).targetEnemyList[0].get(), &a);
    // This enemy is nearer, about 141 away against 200, yet comes second: the list is not sorted
    // by distance.
    EXPECT_EQ(Slot(0).targetEnemyList[1].get(), &c);
}

TEST_F(SlotTest, TheRangeCircleIsTheUnitsDiameter) {
    PlaceUnit(3, 0);
    Slot(3).ShowEnableHani();
    eng::Image& circle = *Field().hainImage;
    EXPECT_TRUE(circle.ActiveSelf());
    EXPECT_EQ(circle.position, Slot(3).position);
    EXPECT_EQ(circle.scale, (eng::Vec2{460, 460}));
    Slot(3).ShowDisableHani();
    EXPECT_FALSE(circle.ActiveSelf());
    // Not while a unit is being dragged.
    Field().dragImage->DragInit(Slot(3));
    Slot(3).ShowEnableHani();
    EXPECT_FALSE(circle.ActiveSelf());
}

TEST_F(SlotTest, TheFusionItemRaisesOnlyTheFirstThreeSlots) {
    PlaceUnit(3, 0);
    PlaceUnit(4, 0);
    // The three slots are empty, but the effect is still shown on each of them; slots 3 and 4 hold
    // units and are not reached.
    for (int i = 0; i < 3; ++i) Slot(i).FusionLevelUp();
    EXPECT_EQ(Field().effectParent->ChildCount(), 3);
    EXPECT_EQ(Slot(3).battleCharacterStatus->nowFusionLevel, 0);
    PlaceUnit(1, 0);
    Slot(1).FusionLevelUp();
    EXPECT_EQ(Slot(1).battleCharacterStatus->nowFusionLevel, 1);
}

}  // namespace
