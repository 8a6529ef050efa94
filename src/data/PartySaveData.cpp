/*
 * Both methods take -1 as the empty slot, so MemberEnableCheck is false right after NowDeckReset.
 */
#include "data/PartySaveData.h"

#include <algorithm>

bool PartySaveData::MemberEnableCheck() const {
    return std::any_of(deckList.begin(), deckList.end(), [](int member) { return member != -1; });
}

void PartySaveData::NowDeckReset() { std::fill(deckList.begin(), deckList.end(), -1); }
