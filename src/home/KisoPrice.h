#pragma once

#include <string>

// The rules of basic training: the price of the next level and the bonus a level shows.
class KisoPrice {
public:
    static constexpr int kTrainingCount = 4;

    // defaultValue + level × upRate, stopping at the int limits.
    static int Price(int defaultValue, int upRate, int level);
    // A price below 1 comes only from broken layout data or record: it is never paid.
    static bool CanTrain(int expMeet, int price);
    // The level after one more training; it stops at the int limit.
    static int NextLevel(int level);
    // The bonus label of training index at a level: "+L%", "+10L", "+L%", "+0.1L".
    static std::string AmountText(int index, int level);
};
