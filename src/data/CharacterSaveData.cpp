/*
 * Counts the copies gained, stopping at 100, and words the count: empty up to 0, then "+n", then
 * "極".
 */
#include "data/CharacterSaveData.h"

#include <algorithm>

void CharacterSaveData::GetInit() { plusAmount = std::min(plusAmount + 1, MAX_PLUSAMOUNT); }

std::string CharacterSaveData::GetPlusAmountText() const {
    if (plusAmount >= MAX_PLUSAMOUNT) return "極";
    if (plusAmount <= 0) return "";
    return std::string("+").append(std::to_string(plusAmount));
}
