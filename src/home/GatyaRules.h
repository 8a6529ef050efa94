#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/GatyaPool.h"

namespace eng {
class Random;
}
class CharacterMaster;

// The numbers of the gacha: the rate tables and their line, the rarity draw, the character a
// press draws and the chest a drawn rarity hides in. Nothing here touches the screen or the
// record; the random numbers come from the source handed in.
class GatyaRules {
public:
    static constexpr int kRarityCount = GatyaPool::kRarityCount;
    // Entry i: the chance, in percent, of drawing rarity i or higher.
    using RateList = std::array<float, kRarityCount>;
    static constexpr RateList GOLD_GATYA_RATE_LIST{100, 50, 20, 5, 1};
    static constexpr RateList CRYSTAL_GATYA_RATE_LIST{100, 50, 20, 5, 1};
    static constexpr int kGold = 0;
    static constexpr int kCrystal = 1;
    // A three- or four-star draw shows its own chest this often (percent), else a plainer one.
    static constexpr float kChestHintRate = 80;

    using Pool = GatyaPool::Lists;

    // The table of a currency: gold or crystals; null for any other currency.
    static const RateList* RateListOf(int currencyNum);
    // "☆1=50% ☆2=30% ☆3=15% ☆4=4% ☆5=1%"; empty for a currency without a table.
    static std::string GetGatyaRateText(int currencyNum);
    // The rarity a number r of [0, 100] lands on: the highest i with r ≤ rates[i], 0 if none
    // above 0 holds.
    static int RareRateAt(const RateList& rates, float r);
    // One rarity 0..4 drawn by the gold or the crystal table.
    static int GetSelectGoldRareRate(eng::Random& random);
    static int GetSelectCrystalRareRate(eng::Random& random);
    // One rarity for a press in a currency: by its table, always 0 without one.
    static int DrawRareRate(int currencyNum, eng::Random& random);
    // Which of the five chest images a drawn rarity shows, for a number R of [0, 100]; image 1
    // is never shown.
    static int ChestIndexAt(int rareRate, float R);
    static int DrawChestIndex(int rareRate, eng::Random& random);

    // One character of a press: a rarity, then a character of that rarity's list, uniformly.
    // The group must not be refused (GatyaPool::Refusal).
    static std::shared_ptr<CharacterMaster> DrawCharacter(int currencyNum, const Pool& pool, eng::Random& random);
};
