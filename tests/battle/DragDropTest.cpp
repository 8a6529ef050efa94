/*
 * Drags units across the battle field with the pointer and checks what each kind of drop does.
 * Units are placed directly on slots, dragged from one node path to another, and the slots are
 * read again afterwards. A twin fuses, an empty slot takes the unit over, the sale area pays mana,
 * and the other drops leave the unit where it was. The stage is set up so that it does not
 * complete during a case.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "battle/DragImage.h"

namespace {

// Every case drags with the pointer, as a player does.
class DragDropTest : public BattleFixture {
protected:
    // The base has to run first, because it creates the panel that OpenQuietBattle works on.
    void SetUp() override {
        BattleFixture::SetUp();
        OpenQuietBattle();
    }
    static std::string SlotPath(int i) { return "BattleCharacterField/BattleCharacter" + std::to_string(i); }
    void DragSlot(int from, int to) { app_.Drag(SlotPath(from), SlotPath(to)); }
    // Null for an empty slot. The slot owns the status, so fetch it again after a drag instead of
    // keeping the pointer.
    const BattleCharacterStatus* Unit(int i) { return Slot(i).battleCharacterStatus.get(); }
};

TEST_F(DragDropTest, AUnitOnItsTwinFusesIntoIt) {
    PlaceUnit(0, 0);
    PlaceUnit(1, 0);
    const int attack = Unit(1)->atk;
    DragSlot(0, 1);
    EXPECT_EQ(Unit(0), nullptr);
    ASSERT_NE(Unit(1), nullptr);
    EXPECT_EQ(Unit(1)->nowFusionLevel, 1);
    // The product is cut to a whole number: an attack of 101 would become 222.
    EXPECT_EQ(Unit(1)->atk, static_cast<int>(static_cast<float>(attack) * 2.2f));
    EXPECT_FALSE(Field().dragImage->ActiveSelf());
    EXPECT_EQ(Field().effectParent->ChildCount(), 1);
}

TEST_F(DragDropTest, UnlikeUnitsStayWithoutAWord) {
    PlaceUnit(0, 0);
    PlaceUnit(1, 1);
    PlaceUnit(2, 0);
    // The same character at another fusion level is no twin, just like a different character at
    // the same level.
    Slot(2).battleCharacterStatus->nowFusionLevel = 1;
    DragSlot(0, 1);
    DragSlot(0, 2);
    EXPECT_NE(Unit(0), nullptr);
    EXPECT_EQ(Unit(1)->nowFusionLevel, 0);
    EXPECT_EQ(Unit(2)->nowFusionLevel, 1);
    EXPECT_TRUE(ctx->cautions.empty());
}

TEST_F(DragDropTest, TwoTopLevelTwinsShowTheFusionLimit) {
    PlaceUnit(0, 0).battleCharacterStatus->nowFusionLevel = 4;
    PlaceUnit(1, 0).battleCharacterStatus->nowFusionLevel = 4;
    DragSlot(0, 1);
    // The English text relies on the fixture's default language.
    EXPECT_EQ(ctx->cautions, (std::vector<std::string>{"Fusion limit."}));
    EXPECT_NE(Unit(0), nullptr);
    EXPECT_EQ(Unit(1)->nowFusionLevel, 4);
}

TEST_F(DragDropTest, AUnitOnAnEmptySlotMovesThereWithItsLevelAndAttack) {
    PlaceUnit(0, 0);
    // Fusing first gives the unit a level and attack that a newly created one would not have, so a
    // lost value would show.
    Slot(0).battleCharacterStatus->BattleFusion();
    const int attack = Unit(0)->atk;
    DragSlot(0, 7);
    EXPECT_EQ(Unit(0), nullptr);
    ASSERT_NE(Unit(7), nullptr);
    EXPECT_EQ(Unit(7)->nowFusionLevel, 1);
    EXPECT_EQ(Unit(7)->atk, attack);
    EXPECT_TRUE(Slot(7).characterImage->ActiveSelf());
}

TEST_F(DragDropTest, AUnitOnItsOwnSlotStays) {
    PlaceUnit(0, 0);
    // A unit matches itself in character and level, so this drop must not count as a fusion.
    DragSlot(0, 0);
    ASSERT_NE(Unit(0), nullptr);
    EXPECT_EQ(Unit(0)->nowFusionLevel, 0);
}

TEST_F(DragDropTest, AUnitOnTheSaleAreaSellsForHalfItsCurrentCost) {
    PlaceUnit(0, 0);
    Slot(0).battleCharacterStatus->BattleFusion();
    Slot(0).battleCharacterStatus->BattleFusion();
    Bar().nowMana = 0;
    // Taken before the drag, since the sale empties the slot. Mana starts at 0, so what is there
    // afterwards is the price plus the gain over time.
    const int expected = Unit(0)->GetNowCharacterCost() / 2;
    app_.Drag(SlotPath(0), "DropManaField");
    EXPECT_EQ(Unit(0), nullptr);
    EXPECT_GE(Bar().nowMana, static_cast<float>(expected));
    EXPECT_LT(Bar().nowMana, static_cast<float>(expected) + 1.5f);  // a second of time gain at most
    EXPECT_FALSE(Field().dragImage->ActiveSelf());
}

TEST_F(DragDropTest, AReleaseOverNothingGlidesBackAndVanishes) {
    PlaceUnit(0, 0);
    app_.Drag(SlotPath(0), "BattleHeaderPanel/strip");
    DragImage& picture = *Field().dragImage;
    // Right after the release the picture is still on its way back; the frames that follow let it
    // arrive and hide.
    EXPECT_TRUE(picture.isDragEnd);
    app_.Frames(120);
    EXPECT_FALSE(picture.ActiveSelf());
    EXPECT_NE(Unit(0), nullptr);
}

TEST_F(DragDropTest, AnEmptySlotCannotBeDragged) {
    PlaceUnit(1, 0);
    DragSlot(0, 1);
    EXPECT_FALSE(Field().dragImage->ActiveSelf());
    EXPECT_EQ(Unit(1)->nowFusionLevel, 0);
}

}  // namespace
