/*
 * Puts items into the deck, opens a battle and checks the item buttons and the effects behind
 * them. The item list has to be in the save before the battle opens, because the buttons are set
 * up from it then, with -1 for an empty place. Effects run out as app time passes, so the tests
 * look shortly before and after the end.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattleItemButton.h"
#include "battle/ItemManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

class ItemTest : public BattleFixture {
protected:
    // A deck with the four items, one per item place.
    void OpenWithItems() {
        Save().partySaveDataList[0]->itemList = {0, 1, 2, 3};
        OpenQuietBattle();
    }
    BattleItemButton& Button(int i) { return *Bar().battleItemButtons.at(i); }
    // The length of an item's effect in seconds, read from the manager's own list.
    int KoukaTime(int item) { return panel->itemManager->battleItemList[item].koukaTime; }
};

TEST_F(ItemTest, EmptyItemPlacesShowNoButton) {
    // Places are not closed up: item 2 stays on the second button while the first stays hidden.
    Save().partySaveDataList[0]->itemList = {-1, 2, -1, -1};
    OpenQuietBattle();
    EXPECT_FALSE(Button(0).ActiveSelf());
    EXPECT_TRUE(Button(1).ActiveSelf());
    EXPECT_EQ(Button(1).itemNumber, 2);
}

TEST_F(ItemTest, TheButtonCountsTheEffectDownOnceAndStaysUsed) {
    OpenWithItems();
    // The waits below are fractions of 30 seconds: 7.5 is a quarter and 15 is half, and the last
    // one ends at 30.2, just past the end.
    ASSERT_EQ(KoukaTime(0), 30);
    app_.Tap("BattleItemButton0/myButton");
    EXPECT_FALSE(Button(0).myButton->interactable);
    EXPECT_EQ(Button(0).timerText->text, "30");
    // The cover grows as the effect runs out.
    app_.Seconds(7.5f);
    EXPECT_NEAR(Button(0).fillImage->fillAmount, 0.25f, 0.03f);
    app_.Seconds(7.5f);
    EXPECT_NEAR(Button(0).fillImage->fillAmount, 0.5f, 0.03f);
    app_.Seconds(15.2f);
    EXPECT_EQ(Button(0).timerText->text, "");
    EXPECT_FLOAT_EQ(Button(0).fillImage->fillAmount, 1);
    EXPECT_FALSE(Button(0).isUsing);
    // The effect is over, but the button stays off and its cover full: an item is used once.
    EXPECT_FALSE(Button(0).myButton->interactable);
}

TEST_F(ItemTest, TheAttackItemLastsItsTime) {
    OpenWithItems();
    // Calls the effect directly, without its button. The bonus is checked at 29.8 and 30.2
    // seconds, on both sides of its end.
    panel->itemManager->Action0();
    EXPECT_FLOAT_EQ(Modifiers().ADD_ATK_RATE_ITEM, 0.5f);
    app_.Seconds(KoukaTime(0) - 0.2f);
    EXPECT_FLOAT_EQ(Modifiers().ADD_ATK_RATE_ITEM, 0.5f);
    app_.Seconds(0.4f);
    EXPECT_FLOAT_EQ(Modifiers().ADD_ATK_RATE_ITEM, 0);
}

TEST_F(ItemTest, TheLifeItemRestoresEveryLife) {
    OpenWithItems();
    panel->battleHeaderPanel->ChangeLife(-2);
    app_.Tap("BattleItemButton2/myButton");
    EXPECT_EQ(panel->battleHeaderPanel->nowLife, 3);
}

TEST_F(ItemTest, TheFusionItemRaisesSlotsZeroToTwo) {
    OpenWithItems();
    // Level 4 is the limit, so this unit stays as it is and brings up the caution instead.
    PlaceUnit(0, 0).battleCharacterStatus->nowFusionLevel = 4;
    PlaceUnit(2, 0);
    PlaceUnit(3, 0);
    app_.Tap("BattleItemButton3/myButton");
    EXPECT_EQ(Slot(0).battleCharacterStatus->nowFusionLevel, 4);
    EXPECT_EQ(ctx->cautions, (std::vector<std::string>{"Fusion limit."}));
    EXPECT_EQ(Slot(2).battleCharacterStatus->nowFusionLevel, 1);
    // Slot 3 lies outside the item's reach and keeps its level.
    EXPECT_EQ(Slot(3).battleCharacterStatus->nowFusionLevel, 0);
    // Three effects for one raised level: slot 0 was at its limit and slot 1 holds no unit.
    EXPECT_EQ(Field().effectParent->ChildCount(), 3);
}

}  // namespace
