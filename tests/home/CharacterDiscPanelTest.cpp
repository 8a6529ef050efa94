/*
 * Tests the character detail panel inside a running home scene: levelling up by tap and by hold,
 * browsing with the arrows, and the labels per language. Most tests give the player a character,
 * open its panel from the party grid and then drive it with script taps or raw pointer events.
 * Results are read from the panel, the table row, the save in memory and the stored record. The
 * last two are compared apart because a held run changes memory at once but is stored only when it
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "data/CharacterTable.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "home/CharacterDiscPanel.h"
#include "home/DeckCharacter.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeScene.h"
#include "home/PartyCharacter.h"
#include "home/PartyPanel.h"

namespace {

// Takes a position in the table, yet callers pass save numbers as well, so the tests rely on row n
// having SaveNumber n.
std::shared_ptr<CharacterMaster> Row(HomeScene& home, int n) { return home.Home().characterTable->All().at(n); }

// The first character row of a rarity.
int OfRarity(HomeScene& home, int rarity) {
    for (const auto& row : home.Home().characterTable->All()) {
        if (row->RareRate == rarity) return row->SaveNumber;
    }
    // Callers must check for this before using the result as an index.
    return -1;
}

// Returns a reference, so a character without a grid entry throws and fails the test instead of
// giving a null.
PartyCharacter& GridEntry(HomeScene& home, int character) {
    for (auto& entry : home.Home().partyPanel->createCharacterList) {
        if (entry->GetCharacterNumber() == character) return *entry;
    }
    throw std::out_of_range("no grid entry");
}

// Gives the player a character with some experience and opens its detail from the grid.
CharacterDiscPanel& OpenOwned(HomeScene& home, int character, int exp) {
    auto& save = *home.Save().characterSaveDataList[character];
    // A character that is already owned is not initialised again. The experience is set afterwards
    // so that it is the value that stays.
    if (save.plusAmount < 0) save.GetInit();
    save.exp = exp;
    // The row takes its level from the experience just set, and the grid is rebuilt after that, so
    // the entry tapped below shows the new state.
    Row(home, character)->StatusInit();
    home.Home().partyPanel->PanelInit();
    // EXPECT and not ASSERT, because googletest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(home.Run("wait 0.1\ntap PartyCharacter" + std::to_string(character) + "/partyDragCharacter"))
        << home.error;
    CharacterDiscPanel& disc = *home.Ui().characterDiscPanel;
    EXPECT_TRUE(disc.ActiveSelf());
    return disc;
}

}  // namespace

// One tap on the level-up button: the character's rarity and experience and the player's material
// before it, then what must be seen after it.
struct LevelUpCase {
    int rarity;
    int exp;
    int expMeet;
    int levelAfter;
    int expMeetAfter;
    // The cost of the following step as the panel prints it, or dashes at the top level.
    const char* nextAfter;
    // Whether the material left over pays for that following step.
    bool pressableAfter;
};

TEST(CharacterDiscPanelTest, ALevelUpSpendsTheWholeStepCostAndRefreshesTheScreenGridAndHeader) {
    // In the fourth case 100 pays the first step of 50 and leaves 50. The next step costs 50 *
    // 1.09 = 54.5, shown as 54, so the button goes off.
    const LevelUpCase cases[] = {
        {0, 0, 30, 2, 0, "31", false},                   // exactly the cost: nothing left, the button goes off
        {0, 0, 29, 1, 29, "30", false},                  // one short: the button never comes on
        {0, 30, 1000, 3, 969, "32", true},               // level 2 costs 31 and shows the next step
        {4, 0, 100, 2, 50, "54", false},                 // rarity 4 starts at 50 and grows by 1.09
        {0, 2000000000, 5000, 120, 5000, "---", false},  // the top level
    };
    for (const LevelUpCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rarity) + "/" + std::to_string(c.exp) + "/" + std::to_string(c.expMeet));
        HomeScene home(10, [&](SaveData& save) { save.expMeet = c.expMeet; });
        const int character = OfRarity(home, c.rarity);
        ASSERT_GE(character, 0);
        CharacterDiscPanel& disc = OpenOwned(home, character, c.exp);
        // The tap is sent even where the button is off; there the level and the material must stay
        // as they were.
        ASSERT_TRUE(home.Run("tap CharacterDiscPanel/box/levelUpButton")) << home.error;
        EXPECT_EQ(Row(home, character)->level, c.levelAfter);
        EXPECT_EQ(home.Save().expMeet, c.expMeetAfter);
        EXPECT_EQ(disc.levelText->text, "Lv." + std::to_string(c.levelAfter));
        EXPECT_EQ(disc.nextNeedAmountText->text, c.nextAfter);
        EXPECT_EQ(disc.levelUpButton->interactable, c.pressableAfter);
        EXPECT_EQ(home.Home().homeHeaderPanel->expMeetText->text, ui::GroupDigits(c.expMeetAfter));
        EXPECT_EQ(GridEntry(home, character).levelText->text, disc.levelText->text);
        // Deck slots are compared only where they hold this character, so a case whose character
        // is not in the deck checks nothing here.
        for (auto& slot : home.Home().partyPanel->deckCharacterList) {
            if (slot->partyCharacter->GetCharacterNumber() == character) {
                EXPECT_EQ(slot->partyCharacter->levelText->text, disc.levelText->text);
            }
        }
        // A tap's level-up is kept at once: the level and the material spent.
        EXPECT_EQ(home.Stored().expMeet, c.expMeetAfter);
        // Where nothing was spent there is no level-up to find in the stored record.
        if (c.expMeet != c.expMeetAfter) {
            EXPECT_EQ(home.Stored().characterSaveDataList[character]->exp,
                      home.Save().characterSaveDataList[character]->exp);
        }
    }
}

TEST(CharacterDiscPanelTest, HoldingTheButtonRepeatsFromOnePointOneSecondsEveryTenthAndStopsOnRelease) {
    HomeScene home(10, [](SaveData& save) { save.expMeet = 100000; });
    CharacterDiscPanel& disc = OpenOwned(home, 0, 0);
    CharacterMaster& row = *Row(home, 0);
    eng::App& app = home.app->app();
    const eng::Vec2 button = disc.levelUpButton->WorldRect().Center();

    // Raw pointer events instead of a script tap, since the test needs the button held and the
    // clock read at the moment of the press.
    app.input->PointerDown(button);
    const double pressed = app.clock.time;
    std::vector<double> levelUps;
    int level = row.level;
    while (app.clock.time - pressed < 1.62) {
        home.app->Frames(1);
        // Looks once per frame, so two levels gained in one frame would be noted as one time; the
        // level check at the end would catch that.
        if (row.level != level) levelUps.push_back(app.clock.time - pressed);
        level = row.level;
    }
    // Released away from the button: no tap on release, and no repeat after it.
    app.input->PointerUp({0, 0});
    // Half a second is room for several more repeats, should the release not have stopped them.
    home.app->Seconds(0.5f);

    // Waits end on whole frames of 1/36 s, so each step may run up to a frame long.
    const double frame = 1.0 / 36;
    // Repeats due at 1.1, 1.2 and so on up to 1.6 s make six. If every wait rounds up to whole
    // frames, 0.1 s becomes 4 frames or 0.111 s, the times are about 1.11, 1.22, 1.33, 1.44 and
    // 1.56, and only five fit.
    ASSERT_GE(levelUps.size(), 5u);
    ASSERT_LE(levelUps.size(), 6u);
    EXPECT_NEAR(levelUps[0], 1.1, frame + 1e-6);
    for (size_t i = 1; i < levelUps.size(); ++i) EXPECT_NEAR(levelUps[i] - levelUps[i - 1], 0.1, frame + 1e-6);
    // Each noted time stands for exactly one level, and none was added after the release.
    EXPECT_EQ(row.level, 1 + static_cast<int>(levelUps.size()));
    EXPECT_FALSE(disc.downBool);
}

TEST(CharacterDiscPanelTest, HoldingStopsByItselfWhenTheMaterialRunsOut) {
    // 30 + 31 + 32 buys three levels of a one-star character; 94 leaves one short of the fourth.
    HomeScene home(10, [](SaveData& save) { save.expMeet = 30 + 31 + 32 + 32; });
    CharacterDiscPanel& disc = OpenOwned(home, 0, 0);
    eng::App& app = home.app->app();
    app.input->PointerDown(disc.levelUpButton->WorldRect().Center());
    // Three levels are bought by about 1.4 s, so the rest of the hold would show any step taken
    // without enough material.
    home.app->Seconds(3);
    EXPECT_EQ(Row(home, 0)->level, 4);
    // The 125 at the start, less 30, 31 and 32, leaves 32, which does not pay for the next step.
    EXPECT_EQ(home.Save().expMeet, 32);
    EXPECT_FALSE(disc.levelUpButton->interactable);
    // The run ended by itself while still held: saved then, not only on release.
    EXPECT_EQ(home.Stored().expMeet, 32);
    app.input->PointerUp({0, 0});
}

// Level-ups reach the stored record: a held run once when it is let go, or when the screen
// closes under it.
TEST(CharacterDiscPanelTest, AHeldRunIsSavedWhenReleasedOrWhenTheScreenCloses) {
    for (const bool closeWhileHeld : {false, true}) {
        SCOPED_TRACE(closeWhileHeld ? "closed while held" : "released");
        HomeScene home(10, [](SaveData& save) { save.expMeet = 100000; });
        CharacterDiscPanel& disc = OpenOwned(home, 0, 0);
        eng::App& app = home.app->app();
        app.input->PointerDown(disc.levelUpButton->WorldRect().Center());
        // Long enough to pass the first repeat at 1.1 s and a few more, with the button still
        // held.
        home.app->Seconds(1.5f);
        // Makes sure levels were really bought; otherwise the stored amount would match for the
        // wrong reason.
        ASSERT_LT(home.Save().expMeet, 100000);
        EXPECT_EQ(home.Stored().expMeet, 100000);  // one write for the whole run, at its end
        if (closeWhileHeld) disc.SelfClose();
        // Sent in both cases, so a release that arrives after the panel has closed must not upset
        // the stored record either.
        app.input->PointerUp({0, 0});
        home.app->Frames(1);
        EXPECT_EQ(home.Stored().expMeet, home.Save().expMeet);
        EXPECT_EQ(home.Stored().characterSaveDataList[0]->exp, home.Save().characterSaveDataList[0]->exp);
    }
}

TEST(CharacterDiscPanelTest, BrowsingWrapsOverOwnedGridEntriesInSortOrderAndOverFilledDeckSlots) {
    HomeScene home(10, [](SaveData& save) {
        for (int n : {3, 5}) save.characterSaveDataList[n]->GetInit();
        // Slot 0 holds character 5 and slot 3 holds character 0; -1 marks an empty slot.
        save.partySaveDataList[0]->deckList = {5, -1, -1, 0, -1, -1, -1, -1, -1, -1};
    });
    CharacterDiscPanel& disc = OpenOwned(home, 5, 0);
    // The list covers the whole grid, characters not owned included; the arrows are what skip
    // those.
    EXPECT_EQ(disc.browseList.size(), home.Home().partyPanel->createCharacterList.size());
    struct Step {
        const char* button;
        int character;
    };
    // With 0, 3 and 5 owned, next from 5 wraps round to 0, back wraps to 5 again, and another back
    // reaches 3.
    for (const Step& step : {Step{"nextCharaButton", 0}, Step{"backCharaButton", 5}, Step{"backCharaButton", 3}}) {
        ASSERT_TRUE(home.Run(std::string("tap CharacterDiscPanel/box/") + step.button)) << home.error;
        EXPECT_EQ(disc.characterMaster->SaveNumber, step.character) << step.button;
        EXPECT_EQ(disc.characterNameText->text, Row(home, step.character)->CharacterName);
    }

    ASSERT_TRUE(
        home.Run("tap CharacterDiscPanel/box/closeButton\n"
                 "tap deckPanel/DeckCharacter3/partyDropField/partyCharacter/partyDragCharacter"))
        << home.error;
    // Opened from the deck, the list has one place per slot, empty ones included, so the position
    // equals the slot number.
    EXPECT_EQ(disc.browseList.size(), static_cast<size_t>(PartyPanel::kSlotCount));
    EXPECT_EQ(disc.sortNumber, 3);
    // From slot 3, next passes the empty slots to the end and wraps to slot 0, next again skips
    // slots 1 and 2, and back returns to slot 0.
    for (const Step& step : {Step{"nextCharaButton", 5}, Step{"nextCharaButton", 0}, Step{"backCharaButton", 5}}) {
        ASSERT_TRUE(home.Run(std::string("tap CharacterDiscPanel/box/") + step.button)) << home.error;
        EXPECT_EQ(disc.characterMaster->SaveNumber, step.character) << step.button;
    }
    EXPECT_EQ(disc.sortNumber, 0);

    // Opened from a gacha result: no browsing.
    disc.PanelInit(Row(home, 3), false, -1, {});
    EXPECT_FALSE(disc.nextCharaButton->ActiveSelf());
    EXPECT_FALSE(disc.backCharaButton->ActiveSelf());
}

TEST(CharacterDiscPanelTest, ArrowsStepOverTheHandedListSkippingGapsAndALevelUpReportsToItsCallback) {
    HomeScene home(10, [](SaveData& save) { save.expMeet = 1000; });
    CharacterDiscPanel& disc = *home.Ui().characterDiscPanel;
    int levelUps = 0;
    // Counts the calls, so a tap whose press and release both levelled up would show as two.
    disc.onLevelUp = [&] { ++levelUps; };
    // Positions 1 and 3 are gaps, one between the characters and one at the end, so both stepping
    // and wrapping have to skip a null.
    disc.PanelInit(Row(home, 0), true, 0, {Row(home, 0), nullptr, Row(home, 7), nullptr});
    struct Step {
        const char* button;
        int character;
        int position;
    };
    // Next from 0 skips 1 and lands on 2; next again skips 3 and wraps to 0. Back makes the same
    // trip the other way.
    for (const Step& step : {Step{"nextCharaButton", 7, 2}, Step{"nextCharaButton", 0, 0},
                             Step{"backCharaButton", 7, 2}, Step{"backCharaButton", 0, 0}}) {
        ASSERT_TRUE(home.Run(std::string("tap CharacterDiscPanel/box/") + step.button)) << home.error;
        EXPECT_EQ(disc.characterMaster->SaveNumber, step.character) << step.button;
        EXPECT_EQ(disc.sortNumber, step.position) << step.button;
    }
    ASSERT_TRUE(home.Run("tap CharacterDiscPanel/box/levelUpButton")) << home.error;
    EXPECT_EQ(Row(home, 0)->level, 2);
    EXPECT_EQ(levelUps, 1);
}

TEST(CharacterDiscPanelTest, LabelsFollowTheLanguage) {
    struct LabelCase {
        int language;
        const char* attribute;
        const char* range;
        const char* level;
    };
    // Language 23 is expected to read just like 10, while 22 has its own words for the attribute
    // and the range.
    for (const LabelCase& c : {LabelCase{10, "Waterr", "3", "Lv.1"}, LabelCase{22, "水属性", "中距離", "Lv.1"},
                               LabelCase{23, "Waterr", "3", "Lv.1"}}) {
        SCOPED_TRACE(c.language);
        HomeScene home(c.language);
        auto shown = Row(home, 0)->CopyCSVData();
        // Values set here keep the expected labels independent of what the table holds. StatusInit
        // runs after them, before the panel reads the row.
        shown->Attribute = 1;
        shown->AtkRange = 2;
        shown->Speed = 1.43f;
        shown->StatusInit();
        CharacterDiscPanel& disc = *home.Ui().characterDiscPanel;
        disc.PanelInit(shown, true, 0, {});
        EXPECT_EQ(disc.attributeText->text, c.attribute);
        EXPECT_EQ(disc.atkRangeText->text, c.range);
        EXPECT_EQ(disc.levelText->text, c.level);
        EXPECT_EQ(disc.speedText->text, "1.43");
        // The cost is not set above, so it is compared with the row's own value.
        EXPECT_EQ(disc.costText->text, std::to_string(shown->Cost));
        EXPECT_FALSE(disc.actionDiscPanel->text.empty());
    }
}
