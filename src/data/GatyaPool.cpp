/*
 * Groups the characters of one gacha group by rarity and decides whether that group may draw.
 * Build makes the lists, and Refusal tests the group's own numbers first, then the lists for the
 * rarities that DrawableRarities allows.
 */
#include "data/GatyaPool.h"

#include <algorithm>

#include "data/CharacterMaster.h"

GatyaPool::Lists GatyaPool::Build(const std::vector<std::shared_ptr<CharacterMaster>>& rows, int groupNumber) {
    Lists pool;
    for (const auto& row : rows) {
        const auto& groups = row->gatyaGroupList;
        const bool member = std::find(groups.begin(), groups.end(), groupNumber) != groups.end();
        // RareRate indexes a fixed array of five lists, so a row outside 0 to 4 is left out.
        if (member && row->RareRate >= 0 && row->RareRate < kRarityCount) pool[row->RareRate].push_back(row);
    }
    return pool;
}

int GatyaPool::DrawableRarities(int currencyNumber) {
    return currencyNumber == 0 || currencyNumber == 1 ? kRarityCount : 1;
}

std::optional<std::string> GatyaPool::Refusal(const GatyaGroupSet& group, const Lists& pool) {
    const std::string name = "group " + std::to_string(group.groupNumber) + " (\"" + group.groupName_en + "\")";
    if (group.value < 0) return name + " has a negative price " + std::to_string(group.value);
    if (group.gatyaAmount < 1 || group.gatyaAmount > GatyaGroupSet::MAX_GATYA_AMOUNT) {
        return name + " draws " + std::to_string(group.gatyaAmount) + " per press; the screen shows 1 to " +
               std::to_string(GatyaGroupSet::MAX_GATYA_AMOUNT);
    }
    // Currency 0 or 1 needs all five lists filled; currency 2 needs only pool[0]. The first empty
    // list is the one named.
    for (int rarity = 0; rarity < DrawableRarities(group.currencyNumber); ++rarity) {
        if (pool[rarity].empty()) return name + " has no character of rarity " + std::to_string(rarity) + " to draw";
    }
    return std::nullopt;
}
