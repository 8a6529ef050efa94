/*
 * Works out training prices, affordability, the next level and bonus labels from the arguments
 * alone, with PriceMath keeping sums and products within int.
 */
#include "home/KisoPrice.h"

#include <charconv>

#include "data/PriceMath.h"

namespace {
constexpr int kAtkPowerStep = 10;
constexpr float kSpeedStep = 0.1f;

// The float in the shortest form that reads back as the same float (0.3, not 0.300000012).
std::string Shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}
}  // namespace

int KisoPrice::Price(int defaultValue, int upRate, int level) {
    // With a default of 100 and a rate of 50, level 0 costs 100 and level 3 costs 250.
    return PriceMath::Add(defaultValue, PriceMath::Multiply(level, upRate));
}

bool KisoPrice::CanTrain(int expMeet, int price) { return price >= 1 && expMeet >= price; }

int KisoPrice::NextLevel(int level) { return PriceMath::Add(level, 1); }

std::string KisoPrice::AmountText(int index, int level) {
    switch (index) {
        case 1:
            return "+" + std::to_string(PriceMath::Multiply(kAtkPowerStep, level));
        case 3:
            // Level 3 gives "+0.3" and level 10 gives "+1", since the shortest form drops a
            // trailing ".0".
            return "+" + Shortest(kSpeedStep * static_cast<float>(level));
        default:
            return "+" + std::to_string(level) + "%";
    }
}
