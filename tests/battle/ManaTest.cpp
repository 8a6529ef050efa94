/*
 * Checks the mana bar and the summon buttons that spend from it. Ranks, deck places and unit costs
 * are set before the battle opens, since it takes them up at that point. AddMana and UseMana keep
 * the value in range and bring the buttons up to date, whereas a test that writes nowMana directly
 * has to call CheckMana itself if it needs the button.
 */
#include <gtest/gtest.h>

#include "battle/BattleCreateButton.h"
#include "battle/BattleFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

class ManaTest : public BattleFixture {
protected:
    BattleCreateButton& Button(int i) { return *Bar().battleCreateButtons.at(i); }
    // 100 + one duplicate owner + twice the rank 1 = 103.
    void MaxManaOf103() {
        Save().userRank = 1;
        Save().characterSaveDataList.at(0)->plusAmount = 1;
    }
};

TEST_F(ManaTest, StartsAtAQuarterAndGainsAHundredthASecond) {
    MaxManaOf103();
    OpenQuietBattle();
    EXPECT_EQ(Bar().maxMana, 103);
    // A quarter of 103 is 25.75, cut down to a whole 25.
    EXPECT_FLOAT_EQ(Bar().nowMana, 25);
    EXPECT_EQ(Bar().manaText->text, "25/103");
    app_.Seconds(0.9f);
    EXPECT_EQ(Bar().manaText->text, "25/103");
    app_.Seconds(0.2f);
    // Mana comes in steps of a whole second: one step of 1.03 after 1.1 seconds gives 26.03, where
    // a steady flow would give 26.13. The text cuts off the fraction.
    EXPECT_NEAR(Bar().nowMana, 26.03f, 0.001f);
    EXPECT_EQ(Bar().manaText->text, "26/103");
}

TEST_F(ManaTest, StaysWithinZeroAndTheMaximum) {
    OpenQuietBattle();
    // 2000 in total, of which the bar takes no more than its maximum of 100.
    for (int i = 0; i < 50; ++i) Bar().AddMana(40);
    EXPECT_FLOAT_EQ(Bar().nowMana, 100);
    Bar().UseMana(500);
    EXPECT_FLOAT_EQ(Bar().nowMana, 0);
}

TEST_F(ManaTest, ASummonSpendsTheCostAndCoolsDownForFiveTimesCoolTime) {
    // The cost leaves 42 of 50 mana, and a CoolTime of 2 means 10 seconds: still cooling at 9.8,
    // ready at 10.1.
    Row(0).Cost = 8;
    Row(0).CoolTime = 2;
    OpenQuietBattle();
    Bar().nowMana = 50;
    Button(0).CheckMana();
    ASSERT_TRUE(Button(0).myButton->interactable);
    app_.Tap("BattleCreateButton0/myButton");
    EXPECT_NE(Slot(0).battleCharacterStatus, nullptr);
    EXPECT_NEAR(Bar().nowMana, 42, 0.1f);
    EXPECT_FALSE(Button(0).myButton->interactable);
    EXPECT_TRUE(Button(0).coolImage->ActiveSelf());
    app_.Seconds(9.8f);
    EXPECT_TRUE(Button(0).coolImage->ActiveSelf());
    app_.Seconds(0.3f);
    EXPECT_FALSE(Button(0).coolImage->ActiveSelf());
    EXPECT_TRUE(Button(0).myButton->interactable);
}

TEST_F(ManaTest, AFullFieldRefusesTheSummonAndSpendsNothing) {
    OpenQuietBattle();
    for (int i = 0; i < static_cast<int>(Field().battleCharacters.size()); ++i) PlaceUnit(i, 0);
    Bar().nowMana = 80;
    // Every slot is taken, so the summon is turned down before any mana is spent or any cooling
    // begins.
    Bar().Create(0);
    EXPECT_FLOAT_EQ(Bar().nowMana, 80);
    EXPECT_FALSE(Button(0).coolImage->ActiveSelf());
}

TEST_F(ManaTest, TheButtonNeedsTheMana) {
    Row(0).Cost = 30;
    OpenQuietBattle();
    Bar().UseMana(100);
    EXPECT_FALSE(Button(0).myButton->interactable);
    // One short of the cost keeps the button off. Reaching exactly 30 opens it, so the comparison
    // includes the cost itself.
    Bar().AddMana(29);
    EXPECT_FALSE(Button(0).myButton->interactable);
    Bar().AddMana(1);
    EXPECT_TRUE(Button(0).myButton->interactable);
}

TEST_F(ManaTest, AnEmptyDeckPlaceShowsNothingAndNeverOpens) {
    OpenQuietBattle();
    ASSERT_EQ(Save().partySaveDataList[0]->deckList[1], -1);
    EXPECT_FALSE(Button(1).characterImage->ActiveSelf());
    EXPECT_EQ(Button(1).costText->text, "");
    // Full mana rules out a lack of it as the reason the button stays off.
    Bar().AddMana(100);
    EXPECT_FALSE(Button(1).myButton->interactable);
}

TEST_F(ManaTest, AnOpenPlaceShowsAFrameAndALockedOneALock) {
    struct Place {
        int index;
        bool frame, lock;
    };
    // The index is added to each expectation so that a failure names its place.
    auto expectPlaces = [this](std::initializer_list<Place> places) {
        for (const Place& place : places) {
            EXPECT_EQ(Button(place.index).emptyImage->ActiveSelf(), place.frame) << place.index;
            EXPECT_EQ(Button(place.index).lockImage->ActiveSelf(), place.lock) << place.index;
        }
    };
    ASSERT_EQ(Save().partySaveDataList[0]->deckList[0], 0);
    // False means the place is still locked; setting the entry to true below opens it.
    ASSERT_FALSE(Save().deckRockList[5]);
    OpenQuietBattle();
    expectPlaces({{0, false, false}, {1, true, false}, {5, false, true}});

    // The next battle shows the deck as it is then: place 5 opened, place 0 emptied and back.
    Save().deckRockList[5] = true;
    Save().partySaveDataList[0]->deckList[0] = -1;
    OpenQuietBattle();
    expectPlaces({{0, true, false}, {5, true, false}});
    // An empty place keeps its button but makes it fully transparent, and the next battle has to
    // undo that once a unit is back.
    EXPECT_EQ(Button(0).myButton->color.a, 0);
    Save().partySaveDataList[0]->deckList[0] = 0;
    OpenQuietBattle();
    expectPlaces({{0, false, false}});
    EXPECT_GT(Button(0).myButton->color.a, 0);
}

TEST_F(ManaTest, KillsPayTwoOrFourWithTheManaItem) {
    OpenQuietBattle();
    // Returns the mana one kill brings. No frame passes between the two readings, so the gain over
    // time cannot mix in.
    auto kill = [this] {
        BattleEnemy& enemy = PlaceEnemy({0, 0});
        const float before = Bar().nowMana;
        enemy.Damage(enemy.bcs.nowHp);
        return Bar().nowMana - before;
    };
    // Starting from 0 leaves room below the maximum, so the gain is not cut off.
    Bar().nowMana = 0;
    EXPECT_FLOAT_EQ(kill(), 2);
    // A rate of 1 for 5 seconds adds the base amount once more, 2 + 2 = 4. After 5.1 seconds a
    // kill is back to 2.
    Bar().SetEnemyManaRate(1, 5);
    EXPECT_FLOAT_EQ(kill(), 4);
    app_.Seconds(5.1f);
    Bar().nowMana = 0;
    EXPECT_FLOAT_EQ(kill(), 2);
}

}  // namespace
