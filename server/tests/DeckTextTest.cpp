#include <gtest/gtest.h>

#include <string>

#include "DeckText.h"

using fuwarin::server::DeckText;

namespace {

std::string Repeat(const std::string& slot, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += slot;
    return text;
}

const std::string kEmptySlots = Repeat("-1,0,-1,", 9);

struct DeckCase {
    std::string text;
    bool valid;
};

TEST(DeckText, AcceptsOnlyThirtyCommaTerminatedNumbersThatCanBeADeck) {
    const DeckCase cases[] = {
        {"0,1,0," + kEmptySlots, true},
        {Repeat("-1,0,-1,", 10), true},
        {"999,120,100,5,37,2,17,1,-1,3,9,0,4,4,4,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,", true},
        {"0,1,0" + kEmptySlots, false},                                     // a comma missing
        {"0,1,0," + kEmptySlots.substr(0, kEmptySlots.size() - 1), false},  // no final comma
        {"0,1,0," + kEmptySlots + "5,", false},                             // a 31st number
        {"0,1,0," + Repeat("-1,0,-1,", 8), false},                          // only nine slots
        {"0, 1,0," + kEmptySlots, false},                                   // a blank
        {"+0,1,0," + kEmptySlots, false},                                   // a plus sign
        {"0,,0," + kEmptySlots, false},                                     // an empty number
        {"0,1x,0," + kEmptySlots, false},                                   // not a number
        {"0,1,99999999999," + kEmptySlots, false},                          // beyond 32 bits
        {"1000,1,0," + kEmptySlots, false},                                 // no such character
        {"-2,0,-1," + kEmptySlots, false},                                  // below the empty marker
        {"0,121,0," + kEmptySlots, false},                                  // past the top level
        {"0,1,101," + kEmptySlots, false},                                  // past the duplicate cap
        {"-1,5,-1," + kEmptySlots, false},                                  // an empty slot with a level
        {"", false},
    };
    for (const DeckCase& c : cases) EXPECT_EQ(DeckText::IsValid(c.text), c.valid) << c.text;
}

}  // namespace
