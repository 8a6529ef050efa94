#pragma once

#include <string_view>

namespace fuwarin::server {

// The deck of a profile as the game writes it: ten slots, each "save number,level,plusAmount,",
// so thirty decimal numbers each followed by a comma. An empty slot is "-1,0,-1,".
class DeckText {
public:
    static constexpr int kSlots = 10;
    static constexpr int kMaxSaveNumber = 999;
    static constexpr int kMaxLevel = 120;
    static constexpr int kMaxPlusAmount = 100;

    // Other players' games draw these decks in the ranking, so a slot must also name a character
    // that can exist, at a level and duplicate count it can have.
    static bool IsValid(std::string_view text);
};

}  // namespace fuwarin::server
