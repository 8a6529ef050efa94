/*
 * Checks both directions of the deck text sent with a player's data. A deck is ten slots of three
 * numbers, the character's number, level and plus amount, each number followed by a comma. Writing
 * takes the chosen deck and the plus amounts from the save and the levels from the master rows;
 * reading gives ten slots or no value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/CharacterMaster.h"
#include "data/SaveData.h"
#include "online/DeckDataConverter.h"

namespace {

// Each level is one above its number, so a mix-up of the two fields shows: character 4 has level
// 5.
std::vector<std::shared_ptr<CharacterMaster>> Rows(int count) {
    std::vector<std::shared_ptr<CharacterMaster>> rows;
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<CharacterMaster>();
        row->SaveNumber = i;
        row->level = i + 1;
        rows.push_back(row);
    }
    return rows;
}

SaveData NewPlayer() {
    SaveData save;
    save.FillFirstRun(false);
    return save;
}

TEST(DeckDataConverterTest, NewPlayersDeckIsCharacterZeroAndNineEmptySlots) {
    const std::string text = DeckDataConverter::DeckDataToString(NewPlayer(), Rows(5));
    std::string expected = "0,1,0,";
    for (int i = 0; i < 9; ++i) expected += "-1,0,-1,";
    EXPECT_EQ(text, expected);
    // Ten slots of three numbers make 30 commas, because the last number has one too.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 30);
}

TEST(DeckDataConverterTest, CurrentDeckRoundTrips) {
    SaveData save = NewPlayer();
    // The deck is filled in at index 1 and selected here, so the text has to follow nowDeckNumber.
    save.nowDeckNumber = 1;
    save.partySaveDataList[1]->deckList = {4, -1, 2, -1, -1, -1, -1, -1, -1, 3};
    save.characterSaveDataList[4]->plusAmount = 100;
    save.characterSaveDataList[2]->plusAmount = 0;
    save.characterSaveDataList[3]->plusAmount = 7;
    const std::string text = DeckDataConverter::DeckDataToString(save, Rows(5));
    // Finding the text at position 0 makes this a prefix check. Character 2 with plus amount 0
    // gives "2,3,0", while an empty slot ends in -1, so the two stay distinct.
    EXPECT_EQ(text.rfind("4,5,100,-1,0,-1,2,3,0,", 0), 0u) << text;
    auto deck = DeckDataConverter::StringToServerDeckData(text);
    ASSERT_TRUE(deck.has_value());
    ASSERT_EQ(deck->size(), 10u);
    EXPECT_EQ((*deck)[0], (ServerDeckData{4, 5, 100}));
    EXPECT_EQ((*deck)[1], (ServerDeckData{-1, 0, -1}));
    EXPECT_EQ((*deck)[2], (ServerDeckData{2, 3, 0}));
    EXPECT_EQ((*deck)[9], (ServerDeckData{3, 4, 7}));
}

TEST(DeckDataConverterTest, ReadsTenSlotsAndRefusesMalformedTexts) {
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += std::to_string(i) + ",1,0,";
    struct Case {
        std::string text;
        bool valid;
    };
    // Only the first thirty pieces count, and each must be a plain number in range. The cuts at 7
    // and 5 put a blank right after a number and empty pieces between two numbers.
    const Case cases[] = {
        {ten, true},
        {ten + "99", true},  // pieces after the thirtieth are ignored
        {ten + "x,y,", true},
        {ten.substr(0, ten.size() - 1), true},  // no final comma
        {"", false},
        {"1,2,3,", false},  // fewer than thirty numbers
        {"a" + ten, false},
        {ten.substr(0, 7) + " " + ten.substr(7), false},
        {ten.substr(0, 5) + ",," + ten.substr(5), false},
        {"99999999999," + ten, false},
    };
    for (const Case& c : cases) {
        auto deck = DeckDataConverter::StringToServerDeckData(c.text);
        EXPECT_EQ(deck.has_value(), c.valid) << c.text;
        if (deck) {
            EXPECT_EQ(deck->size(), 10u);
        }
    }
}

}  // namespace
