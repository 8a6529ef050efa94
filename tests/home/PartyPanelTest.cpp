/*
 * Drives the party screen through real taps, drags and typed names, then checks the outcome in up
 * to three places: the save data in memory, the cards on screen and the record in storage. Helpers
 * at the top build node paths for the gesture commands and ten-slot decks for comparison. A case
 * usually builds its own HomeScene, prepares the save before the screen opens, runs a command and
 * compares. Most scenes use language 10, which gives English texts; one uses 22. State carries
 * over between the steps inside one scene, so the order of commands in a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CharacterTable.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "home/DeckCharacter.h"
#include "home/DeckNumberObject.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeScene.h"
#include "home/HomeUIMaster.h"
#include "home/OpenRockPanel.h"
#include "home/PartyCharacter.h"
#include "home/PartyDragCharacter.h"
#include "home/PartyDragImage.h"
#include "home/PartyDropField.h"
#include "home/PartyPanel.h"

namespace {

// The number in the path is the character's own number, not its place in the grid, so the path
// still finds the same card after a sort.
std::string GridEntry(int character) {
    return "contentParent/PartyCharacter" + std::to_string(character) + "/partyDragCharacter";
}
// Counts slots from 0 and points at the draggable part inside the slot. The same path serves as
// the start of a drag, its target and a tap.
std::string Slot(int position) {
    return "deckPanel/DeckCharacter" + std::to_string(position) + "/partyDropField/partyCharacter/partyDragCharacter";
}

// Pads to ten entries with -1, which marks an empty slot: Deck({0, -1, 3}) is 0, -1, 3 and seven
// more -1. The fixed length lets it be compared directly with deckList and ShownDeck; a longer
// lead would be cut to ten.
std::vector<int> Deck(std::initializer_list<int> lead) {
    std::vector<int> deck(lead);
    deck.resize(10, -1);
    return deck;
}

// A player who owns characters 0, 3, 5 and 7 with deck 0 as given.
HomeScene::Prepare Owning(std::vector<int> deck) {
    // The deck is captured by value because the returned function runs after the argument of
    // Owning is gone.
    return [deck](SaveData& save) {
        // Character 0 is not initialised here: a fresh save already owns it, as the new player
        // test shows.
        for (int n : {3, 5, 7}) save.characterSaveDataList[n]->GetInit();
        save.partySaveDataList[0]->deckList = deck;
    };
}

// Reads the numbers from the cards in the slots, not from the save, so comparing it with deckList
// tells whether the screen has kept up with the data. An empty slot must report -1 for this to
// match Deck.
std::vector<int> ShownDeck(PartyPanel& party) {
    std::vector<int> shown;
    for (auto& slot : party.deckCharacterList) shown.push_back(slot->partyCharacter->GetCharacterNumber());
    return shown;
}

// Searches by number because sorting reorders createCharacterList. A missing character throws,
// which ends the test as a failure instead of handing back a bad reference.
PartyCharacter& EntryOf(PartyPanel& party, int character) {
    for (auto& entry : party.createCharacterList) {
        if (entry->GetCharacterNumber() == character) return *entry;
    }
    throw std::out_of_range("no grid entry");
}

// Membership in the shown deck is visible only as a background colour, so the colour is what gets
// compared.
bool Highlighted(PartyCharacter& entry) { return entry.bgImage->color == PartyCharacter::selectColor; }

}  // namespace

TEST(PartyPanelTest, NewPlayerHasTheStarterInSlotZeroLocksOnFiveToNineAndOnlyTheStarterInTheGrid) {
    HomeScene home;
    PartyPanel& party = *home.Home().partyPanel;
    ASSERT_TRUE(party.ActiveInHierarchy());
    EXPECT_EQ(ShownDeck(party), Deck({0}));
    // Slots 0 to 4 are open from the start and 5 to 9 carry the lock image.
    for (int i = 0; i < PartyPanel::kSlotCount; ++i) {
        EXPECT_EQ(party.deckCharacterList[i]->rockImageObject->ActiveSelf(), i >= 5) << "slot " << i;
    }
    std::vector<int> visible;
    // The grid holds one card for each character in the table and hides the ones not owned. The
    // list therefore has the full table size while a single card is visible.
    for (auto& entry : party.createCharacterList) {
        if (entry->ActiveSelf()) visible.push_back(entry->GetCharacterNumber());
    }
    EXPECT_EQ(visible, std::vector<int>{0});
    EXPECT_EQ(party.createCharacterList.size(), home.Home().characterTable->All().size());
    EXPECT_EQ(party.deckNameField->Value(), "Team 1");
}

// One drag: the deck before, the two node paths, and the deck expected afterwards. When a drop is
// refused, before and after are equal.
struct DropCase {
    const char* what;
    std::vector<int> before;
    std::string from;
    std::string to;
    std::vector<int> after;
};

TEST(PartyPanelTest, DropsPlaceReplaceSwapAndMoveWithoutEverDuplicatingAndSaveAtOnce) {
    const DropCase cases[] = {
        {"grid character onto an empty slot", Deck({0}), GridEntry(3), Slot(2), Deck({0, -1, 3})},
        {"grid character replaces the occupant", Deck({0, 5}), GridEntry(3), Slot(1), Deck({0, 3})},
        {"slot character swaps with an occupied slot", Deck({0, 5, -1, -1, 7}), Slot(1), Slot(4),
         Deck({0, 7, -1, -1, 5})},
        {"slot character moves to an empty slot", Deck({0, 5}), Slot(1), Slot(3), Deck({0, -1, -1, 5})},
        {"a locked slot takes nothing", Deck({0, 5}), GridEntry(3), Slot(6), Deck({0, 5})},
        {"a slot character dropped over the grid stays", Deck({0, 5}), Slot(1), GridEntry(3), Deck({0, 5})},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the deck of one drag from leaking into the next.
        HomeScene home(10, Owning(c.before));
        PartyPanel& party = *home.Home().partyPanel;
        ASSERT_TRUE(home.Run("drag " + c.from + " " + c.to)) << home.error;
        // The same deck is expected in memory, on the cards and in storage, with no further action
        // after the drop. A drop that updated only some of them would fail here.
        EXPECT_EQ(home.Save().partySaveDataList[0]->deckList, c.after);
        EXPECT_EQ(ShownDeck(party), c.after);
        EXPECT_EQ(home.Stored().partySaveDataList[0]->deckList, c.after);
        // The highlight must follow the deck both ways. In the replacing case character 3 gains it
        // and 5 loses it, although 5 is still owned.
        for (int n : {0, 3, 5, 7}) {
            const bool inDeck = std::find(c.after.begin(), c.after.end(), n) != c.after.end();
            EXPECT_EQ(Highlighted(EntryOf(party, n)), inDeck) << "character " << n;
        }
    }
}

TEST(PartyPanelTest, CardsAndSlotsReportTapsAndDropsToTheCallbacksTheyWereGiven) {
    HomeScene home(10, Owning(Deck({0, 5})));
    PartyPanel& party = *home.Home().partyPanel;
    std::vector<std::string> calls;
    // Recording replaces the callbacks the panel had set on these slots. Drops are then only
    // reported, which is why the deck is still 0, 5 at the end.
    const auto record = [&](const std::string& what, int n) { calls.push_back(what + " " + std::to_string(n)); };
    for (auto& slot : party.deckCharacterList) {
        slot->onRockPress = [&](int s) { record("rock", s); };
        slot->onCharacterPress = [&](int s) { record("character", s); };
        slot->partyDropField->onDrop = [&](int s, const PartyCharacter& dropped) {
            record("drop " + std::to_string(dropped.GetCharacterNumber()) + " on", s);
        };
    }
    EntryOf(party, 7).onTap = [&] { record("entry", 7); };
    struct ReportCase {
        std::string action;
        std::vector<std::string> calls;
    };
    // The cases share one scene and run in order. None of them changes the deck, so slot 1 still
    // holds character 5 when the last one drags it.
    const ReportCase cases[] = {
        {"tap " + Slot(1), {"character 1"}},
        {"tap " + Slot(2), {}},  // open and empty: nothing to see
        {"tap " + Slot(7), {"rock 7"}},
        {"tap " + GridEntry(7), {"entry 7"}},
        {"drag " + GridEntry(3) + " " + Slot(4), {"drop 3 on 4"}},
        {"drag " + Slot(1) + " " + Slot(8), {}},  // a locked slot takes no drop
    };
    for (const ReportCase& c : cases) {
        // Emptied before each action so that an expected empty list means this action reported
        // nothing.
        calls.clear();
        ASSERT_TRUE(home.Run(c.action + "\nwait 0.5")) << home.error;
        EXPECT_EQ(calls, c.calls) << c.action;
    }
    EXPECT_EQ(home.Save().partySaveDataList[0]->deckList, Deck({0, 5}));
}

// Feeds the pointer by hand, frame by frame, because the drag image has to be examined in the
// middle of the gesture.
TEST(PartyPanelTest, ADraggedCharacterFollowsThePointerAndGlidesBackAtThirtyThreeLayoutUnitsAFrame) {
    HomeScene home(10, Owning(Deck({0, 5})));
    PartyPanel& party = *home.Home().partyPanel;
    PartyDragImage& image = *party.partyDragImage;
    eng::Node& source = *party.deckCharacterList[1]->partyCharacter;
    eng::Node& over = *EntryOf(party, 7).partyDragCharacter;

    auto& input = *home.app->app().input;
    // The release point lies over a grid card, where a slot character may not be dropped, so the
    // image has to return to slot 1.
    const eng::Vec2 from = source.WorldPosition(), to = over.WorldPosition();
    input.PointerDown(from);
    home.app->Frames(1);
    input.PointerMove(to);
    home.app->Frames(1);
    ASSERT_TRUE(image.ActiveSelf());
    // The image lies under the pointer during the drag. If it took raycasts it would cover
    // whatever the character is being dropped on.
    EXPECT_FALSE(image.blocksRaycasts);
    EXPECT_LT(eng::Vec2::Distance(image.WorldPosition(), to), 0.5f);
    input.PointerUp(to);

    // The step is given in layout units while the node positions are world positions, so it is
    // scaled before the two are compared.
    const float step = PartyDragImage::kReturnStep * home.Ui().LayoutScale();
    float distance = eng::Vec2::Distance(image.WorldPosition(), source.WorldPosition());
    int frames = 0;
    // The frame limit keeps a return that never ends from hanging the test; the check after the
    // loop then reports it.
    while (image.ActiveSelf() && frames < 200) {
        home.app->Frames(1);
        ++frames;
        const float now = eng::Vec2::Distance(image.WorldPosition(), source.WorldPosition());
        // In the frame where the image hides, the distance left may be shorter than a full step,
        // so only frames that end with it still visible are measured.
        if (image.ActiveSelf()) {
            EXPECT_NEAR(distance - now, step, 0.01f) << "frame " << frames;
        }
        distance = now;
    }
    EXPECT_FALSE(image.ActiveSelf());
    // Three frames or more mean the image was still visible after at least two, so the step has
    // been measured at least twice.
    EXPECT_GE(frames, 3);
    EXPECT_TRUE(image.blocksRaycasts);
    // Once home, the image takes raycasts again and no longer refers to the card it carried.
    EXPECT_FALSE(image.partyCharacter);
    EXPECT_EQ(home.Save().partySaveDataList[0]->deckList, Deck({0, 5}));
}

TEST(PartyPanelTest, ASlotIsBoughtWithExactlyItsPriceAndOpensInEveryDeck) {
    // The price is 100: the first amount meets it exactly, the second falls one short.
    for (int gold : {100, 99}) {
        SCOPED_TRACE(gold);
        HomeScene home(10, [gold](SaveData& save) { save.gold = gold; });
        PartyPanel& party = *home.Home().partyPanel;
        OpenRockPanel& rock = *party.openRockPanel;
        ASSERT_TRUE(home.Run("tap " + Slot(5))) << home.error;
        ASSERT_TRUE(rock.ActiveSelf());
        // Slot 5 is named as the sixth, since players count from one.
        EXPECT_EQ(rock.deckNumberText->text, "6's slot");
        EXPECT_EQ(rock.valueText->text, "100");
        EXPECT_EQ(rock.buyButton->interactable, gold == 100);
        EXPECT_EQ(rock.cotionText->ActiveSelf(), gold < 100);
        // With 99 gold the tap lands on a disabled button. It is made all the same, to show that
        // nothing is charged and the dialog stays open.
        ASSERT_TRUE(home.Run("tap OpenRockPanel/box/buyButton")) << home.error;
        const bool bought = gold == 100;
        EXPECT_EQ(home.Save().gold, bought ? 0 : 99);
        EXPECT_EQ(home.Save().deckRockList[5], bought);
        EXPECT_EQ(home.Stored().gold, bought ? 0 : 99);
        EXPECT_EQ(rock.ActiveSelf(), !bought);
        EXPECT_EQ(party.deckCharacterList[5]->rockImageObject->ActiveSelf(), !bought);
        // What follows needs an opened slot, so it runs for the 100 gold case alone.
        if (!bought) continue;
        EXPECT_EQ(home.Home().homeHeaderPanel->goldText->text, "0");
        // Walks on to decks 1 and 2: slot 5 is open in both although it was bought while deck 0
        // was shown, and slot 6 stays locked.
        for (int deck : {1, 2}) {
            ASSERT_TRUE(home.Run("tap nextDeckButton\nwait 0.7")) << home.error;
            EXPECT_EQ(home.Save().nowDeckNumber, deck);
            EXPECT_FALSE(party.deckCharacterList[5]->rockImageObject->ActiveSelf());
            EXPECT_TRUE(party.deckCharacterList[6]->rockImageObject->ActiveSelf());
        }
    }
}

TEST(PartyPanelTest, DeckArrowsWrapOverTheThreeDecksAndShowEachDecksNameAndSlots) {
    HomeScene home(10, [](SaveData& save) {
        save.characterSaveDataList[3]->GetInit();
        // Deck 2 begins with character 3 instead of the starter, so showing the wrong deck would
        // be noticed.
        save.partySaveDataList[2]->deckList = Deck({3, 0});
    });
    PartyPanel& party = *home.Home().partyPanel;
    struct Step {
        const char* arrow;
        int deck;
        const char* name;
    };
    // Starting from deck 0, back wraps to 2, next wraps to 0 again, and another next reaches 1.
    for (const Step& step : {Step{"backDeckButton", 2, "Team 3"}, Step{"nextDeckButton", 0, "Team 1"},
                             Step{"nextDeckButton", 1, "Team 2"}}) {
        SCOPED_TRACE(step.arrow);
        ASSERT_TRUE(home.Run(std::string("tap ") + step.arrow + "\nwait 0.7")) << home.error;
        EXPECT_EQ(home.Save().nowDeckNumber, step.deck);
        EXPECT_EQ(home.Stored().nowDeckNumber, step.deck);  // a switch is kept at once
        EXPECT_EQ(party.deckNameField->Value(), step.name);
        EXPECT_EQ(ShownDeck(party), home.Save().partySaveDataList[step.deck]->deckList);
        EXPECT_EQ(party.deckNumberObjects[step.deck]->rectTransform->size, DeckNumberObject::kSelectedSize);
    }
    // Deck 1 is on show by now. Character 3 is owned and sits in deck 2, yet has no highlight,
    // because only the shown deck counts.
    EXPECT_TRUE(Highlighted(EntryOf(party, 0)));
    EXPECT_FALSE(Highlighted(EntryOf(party, 3)));
}

TEST(PartyPanelTest, RenamingSavesTheNameAndClearingEmptiesTheDeckInMemoryOnly) {
    HomeScene home(22, Owning(Deck({0, 3, 5})));
    PartyPanel& party = *home.Home().partyPanel;
    ASSERT_TRUE(home.Run("type deckNameField もふもふ隊")) << home.error;
    EXPECT_EQ(home.Save().partySaveDataList[0]->deckName, "もふもふ隊");
    EXPECT_EQ(home.Stored().partySaveDataList[0]->deckName, "もふもふ隊");

    // The name was stored at once, but the reset is not: storage still holds 0, 3, 5 after memory
    // and screen are empty.
    ASSERT_TRUE(home.Run("tap deckResetButton")) << home.error;
    EXPECT_EQ(home.Save().partySaveDataList[0]->deckList, Deck({}));
    EXPECT_EQ(ShownDeck(party), Deck({}));
    EXPECT_FALSE(Highlighted(EntryOf(party, 0)));
    EXPECT_EQ(home.Stored().partySaveDataList[0]->deckList, Deck({0, 3, 5}));
}

TEST(PartyPanelTest, SortKeysOrderTheGridAndKeepTheChosenKey) {
    HomeScene home(10, [](SaveData& save) {
        const int owned[] = {0, 3, 5, 10, 26, 41, 62, 77, 90};
        for (int i = 0; i < static_cast<int>(std::size(owned)); ++i) {
            auto& character = *save.characterSaveDataList[owned[i]];
            character.GetInit();
            // Spreads the values without following the character order: exp runs 0, 397, 794,
            // 1191, 388 and so on, plusAmount 0, 2, 4, 1, 3, 0. The repeated plus amounts also
            // produce ties.
            character.exp = (i * 397) % 1200;
            character.plusAmount = (i * 7) % 5;
        }
    });
    PartyPanel& party = *home.Home().partyPanel;
    // The getter a sort key reads and its direction. The index in the table is the number of the
    // button that selects it.
    struct Key {
        int (PartyCharacter::*value)() const;
        bool descending;
    };
    const Key keys[PartyPanel::kSortKeyCount] = {
        {&PartyCharacter::GetCharacterNumber, false},
        {&PartyCharacter::GetCharacterLevel, true},
        {&PartyCharacter::GetCharacterRareRate, true},
        {&PartyCharacter::GetCharacterPlusAmount, true},
        {&PartyCharacter::GetCharacterAtk, true},
        {&PartyCharacter::GetCharacterAtkRange, true},
        {&PartyCharacter::GetCharacterAttributeNumber, false},
    };
    // The button of the current key is disabled, so each choice has to differ from the one before.
    // Key 0 comes last, where picking it is a real change.
    for (int k : {1, 2, 3, 4, 5, 6, 0}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(home.Run("tap toolbar/sortButton\ntap sortButton" + std::to_string(k))) << home.error;
        EXPECT_FALSE(party.sortPanelObject->ActiveSelf());
        EXPECT_EQ(home.Save().characterSortNumber, k);
        const auto& list = party.createCharacterList;
        for (size_t i = 1; i < list.size(); ++i) {
            // Neighbours are compared with equality allowed, so ties may stand in either order.
            const int a = ((*list[i - 1]).*keys[k].value)(), b = ((*list[i]).*keys[k].value)();
            EXPECT_TRUE(keys[k].descending ? a >= b : a <= b) << "position " << i << ": " << a << " then " << b;
            // The nodes must be reordered along with the list, as the sibling index decides where
            // the layout places a card.
            EXPECT_EQ(list[i]->SiblingIndex(), static_cast<int>(i));
        }
        ASSERT_TRUE(home.Run("tap toolbar/sortButton")) << home.error;
        // Opening the panel again shows the current choice: its button is disabled and the others
        // can be pressed.
        for (int b = 0; b < PartyPanel::kSortKeyCount; ++b) EXPECT_EQ(party.sortButtonList[b]->interactable, b != k);
        ASSERT_TRUE(home.Run("tap sortPanelObject/box/closeButton")) << home.error;
    }
    const auto before = party.createCharacterList;
    // Keys run from 0 to 6, so 9 selects nothing and the order stays exactly as it was.
    party.PressSortButton(9);
    EXPECT_TRUE(party.createCharacterList == before);
}
