#pragma once

#include <string>

// The player's progress with one character.
class CharacterSaveData {
public:
    static constexpr int MAX_PLUSAMOUNT = 100;

    int exp = 0;
    int plusAmount = -1;  // -1 not owned, 0 owned, 1..100 duplicates
    bool isShowedDiscPanel = false;

    // One more copy gained: the first makes it owned, each later one a duplicate, up to 100.
    void GetInit();
    std::string GetPlusAmountText() const;
    bool GetMaxPlusBool() const { return plusAmount >= MAX_PLUSAMOUNT; }

    bool operator==(const CharacterSaveData&) const = default;
};
