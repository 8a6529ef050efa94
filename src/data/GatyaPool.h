#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GatyaGroupSet.h"

class CharacterMaster;

// The characters a gacha group draws from, by rarity, and why a group cannot draw: the game
// keeps such a group's draw button off and the data check reports it, so nothing is charged
// for a draw that would find no character.
class GatyaPool {
public:
    static constexpr int kRarityCount = 5;
    // Index = rarity; each list in table order.
    using Lists = std::array<std::vector<std::shared_ptr<CharacterMaster>>, kRarityCount>;

    // Every character whose gatyaGroupList holds groupNumber, once, in the list of its rarity.
    static Lists Build(const std::vector<std::shared_ptr<CharacterMaster>>& rows, int groupNumber);
    // The rarities a press can land on: all five by the gold and crystal tables, only one star
    // for any other currency.
    static int DrawableRarities(int currencyNumber);
    // Why a group cannot draw: a negative price, fewer than 1 or more draws per press than the
    // screen has boxes, or a rarity it can draw without a character; nothing when it can.
    static std::optional<std::string> Refusal(const GatyaGroupSet& group, const Lists& pool);
};
