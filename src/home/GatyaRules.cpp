/*
 * Turns a currency number and random numbers into a rarity, a character or a chest image index.
 * RareRateAt and ChestIndexAt are plain functions of their arguments; the drawing methods around
 * them fetch a number from the given source and pass it on. DrawCharacter goes from currency to
 * rarity, from rarity to a list of the pool and from there to one entry.
 */
#include "home/GatyaRules.h"

#include <charconv>

#include "data/CharacterMaster.h"
#include "engine/Random.h"

namespace {
// The shortest decimal text that reads back as the same float ("50", "0.5").
std::string Shortest(float value) {
    char text[32];
    // to_chars writes no closing null, so the string is built from the two pointers.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}
}  // namespace

const GatyaRules::RateList* GatyaRules::RateListOf(int currencyNum) {
    if (currencyNum == kGold) return &GOLD_GATYA_RATE_LIST;
    if (currencyNum == kCrystal) return &CRYSTAL_GATYA_RATE_LIST;
    return nullptr;
}

std::string GatyaRules::GetGatyaRateText(int currencyNum) {
    const RateList* rates = RateListOf(currencyNum);
    if (!rates) return {};
    const RateList& L = *rates;
    std::string text;
    for (int i = 0; i < kRarityCount; ++i) {
        // Entries are cumulative, so a rarity's own chance is its entry minus the next: 50 - 20 =
        // 30 for ☆2. The last has no next and stands as it is.
        const float chance = i + 1 < kRarityCount ? L[i] - L[i + 1] : L[i];
        if (i > 0) text += ' ';
        text += "☆" + std::to_string(i + 1) + "=" + Shortest(chance) + "%";
    }
    return text;
}

int GatyaRules::RareRateAt(const RateList& rates, float r) {
    // From the rarest down, so the first hit is the highest: with the gold table r = 4 fails
    // against 1, passes against 5 and gives 3.
    for (int i = kRarityCount - 1; i > 0; --i) {
        if (r <= rates[i]) return i;
    }
    return 0;
}

int GatyaRules::GetSelectGoldRareRate(eng::Random& random) {
    return RareRateAt(GOLD_GATYA_RATE_LIST, random.Range(0.0f, 100.0f));
}

int GatyaRules::GetSelectCrystalRareRate(eng::Random& random) {
    return RareRateAt(CRYSTAL_GATYA_RATE_LIST, random.Range(0.0f, 100.0f));
}

int GatyaRules::DrawRareRate(int currencyNum, eng::Random& random) {
    if (currencyNum == kGold) return GetSelectGoldRareRate(random);
    if (currencyNum == kCrystal) return GetSelectCrystalRareRate(random);
    return 0;
}

int GatyaRules::ChestIndexAt(int rareRate, float R) {
    switch (rareRate) {
        case 2:
            // The limit itself counts as a miss: R = 79 shows chest 2, R = 80 shows chest 0.
            return R < kChestHintRate ? 2 : 0;
        case 3:
            return R < kChestHintRate ? 3 : 2;
        case 4:
            return 4;
        default:
            return 0;
    }
}

int GatyaRules::DrawChestIndex(int rareRate, eng::Random& random) {
    return ChestIndexAt(rareRate, random.Range(0.0f, 100.0f));
}

std::shared_ptr<CharacterMaster> GatyaRules::DrawCharacter(int currencyNum, const Pool& pool, eng::Random& random) {
    const auto& list = pool[DrawRareRate(currencyNum, random)];
    // The list must hold at least one character, since an empty one has no valid index.
    return list[random.Range(0, static_cast<int>(list.size()))];
}
