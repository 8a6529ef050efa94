#pragma once

#include <optional>
#include <string>
#include <vector>

// One deck: ten character slots (save numbers, -1 empty) and four battle items (-1 none).
class PartySaveData {
public:
    std::optional<std::string> deckName;
    std::vector<int> deckList{0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<int> itemList{-1, -1, -1, -1};

    bool MemberEnableCheck() const;
    // Empties every slot; the items stay.
    void NowDeckReset();

    bool operator==(const PartySaveData&) const = default;
};
