#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "data/CharacterMaster.h"
#include "engine/Random.h"
#include "home/GatyaRules.h"

namespace {

// The chi-square bound that a sample from the expected distribution exceeds with probability
// 0.001 (Wilson-Hilferty), for the given degrees of freedom.
double ChiSquareBound(int degrees) {
    constexpr double z = 3.0902;  // the normal quantile of 0.999
    const double k = degrees;
    const double term = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * term * term * term;
}

template <size_t N>
double ChiSquare(const std::array<int, N>& counts, const std::array<double, N>& shares, int total) {
    double sum = 0;
    for (size_t i = 0; i < N; ++i) {
        const double expected = shares[i] * total;
        sum += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    return sum;
}

std::shared_ptr<CharacterMaster> Row(int saveNumber, int rareRate) {
    auto row = std::make_shared<CharacterMaster>();
    row->SaveNumber = saveNumber;
    row->RareRate = rareRate;
    return row;
}

TEST(GatyaRulesTest, RateLineOfEachCurrency) {
    EXPECT_EQ(GatyaRules::GetGatyaRateText(0), "☆1=50% ☆2=30% ☆3=15% ☆4=4% ☆5=1%");
    EXPECT_EQ(GatyaRules::GetGatyaRateText(1), "☆1=50% ☆2=30% ☆3=15% ☆4=4% ☆5=1%");
    for (int currency : {-1, 2, 3}) EXPECT_EQ(GatyaRules::GetGatyaRateText(currency), "") << currency;
}

TEST(GatyaRulesTest, RarityByTheDrawnNumber) {
    struct Case {
        float r;
        int rareRate;
    };
    const Case cases[] = {
        {0.0f, 4},  {1.0f, 4},   {1.001f, 3}, {5.0f, 3},   {5.01f, 2},
        {20.0f, 2}, {20.01f, 1}, {50.0f, 1},  {50.01f, 0}, {100.0f, 0},
    };
    for (const auto* rates : {&GatyaRules::GOLD_GATYA_RATE_LIST, &GatyaRules::CRYSTAL_GATYA_RATE_LIST}) {
        for (const Case& c : cases) EXPECT_EQ(GatyaRules::RareRateAt(*rates, c.r), c.rareRate) << c.r;
    }
}

TEST(GatyaRulesTest, ChestByRarityAndTheDrawnNumber) {
    struct Case {
        int rareRate;
        float R;
        int chest;
    };
    const Case cases[] = {
        {0, 0, 0},     {0, 100, 0}, {1, 50, 0},  {2, 0, 2}, {2, 79.9f, 2}, {2, 80, 0},
        {3, 79.9f, 3}, {3, 80, 2},  {3, 100, 2}, {4, 0, 4}, {4, 100, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GatyaRules::ChestIndexAt(c.rareRate, c.R), c.chest) << c.rareRate << " " << c.R;
    // One time in five the chest of a three-star draw hides it.
    eng::Random random(3);
    std::array<int, 5> shown{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++shown[GatyaRules::DrawChestIndex(3, random)];
    EXPECT_EQ(shown[0] + shown[1] + shown[4], 0);
    EXPECT_NEAR(shown[2] / static_cast<double>(kDraws), 0.2, 0.02);
}

TEST(GatyaRulesTest, AnotherCurrencyDrawsOnlyOneStar) {
    eng::Random random(5);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(GatyaRules::DrawRareRate(2, random), 0);
}

// Many draws from a fixed seed fall within the published rates: a wrong table, comparison or
// order of the checks moves whole percents and fails at once.
TEST(GatyaRulesTest, RarityDrawsFollowThePublishedRates) {
    constexpr int kDraws = 200000;
    const std::array<double, 5> shares{0.50, 0.30, 0.15, 0.04, 0.01};
    for (int currency : {GatyaRules::kGold, GatyaRules::kCrystal}) {
        eng::Random random(20240601 + currency);
        std::array<int, 5> counts{};
        for (int i = 0; i < kDraws; ++i) ++counts[GatyaRules::DrawRareRate(currency, random)];
        EXPECT_LT(ChiSquare(counts, shares, kDraws), ChiSquareBound(4)) << "currency " << currency;
    }
}

// Within a rarity every character of the list is as likely: the first and the last as well.
TEST(GatyaRulesTest, EveryCharacterOfARarityIsEquallyLikely) {
    GatyaRules::Pool pool;
    for (int n = 0; n < 7; ++n) pool[0].push_back(Row(n, 0));
    for (int rarity = 1; rarity < GatyaRules::kRarityCount; ++rarity) pool[rarity].push_back(Row(100 + rarity, rarity));
    eng::Random random(77);
    std::array<int, 7> counts{};
    int oneStar = 0;
    for (int i = 0; i < 140000; ++i) {
        const auto cm = GatyaRules::DrawCharacter(GatyaRules::kGold, pool, random);
        if (cm->RareRate != 0) continue;
        ++counts[cm->SaveNumber];
        ++oneStar;
    }
    std::array<double, 7> shares{};
    shares.fill(1.0 / 7);
    EXPECT_LT(ChiSquare(counts, shares, oneStar), ChiSquareBound(6));
}

}  // namespace
