#pragma once

// One deck slot of a ranking entry: a character save number (-1 for an empty slot), its level
// and its duplicates.
struct ServerDeckData {
    int saveNumber = -1;
    int level = 0;
    int plusAmount = -1;

    bool operator==(const ServerDeckData&) const = default;
};
