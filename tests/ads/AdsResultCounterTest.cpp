#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsResultCounter.h"

namespace {

TEST(AdsResultCounter, AnAdvertFollowsTheFirstResultAndEverySixthAfterIt) {
    AdsResultCounter counter;
    std::vector<int> shownAfter;
    int results = 0;
    counter.showInterstitial = [&] { shownAfter.push_back(results); };
    for (results = 1; results <= 19; ++results) counter.ResultClosed();
    EXPECT_EQ(shownAfter, (std::vector<int>{1, 7, 13, 19}));
    EXPECT_EQ(counter.Ads_COUNT, 19);
}

TEST(AdsResultCounter, CountsWithoutAnAdvertManager) {
    AdsResultCounter counter;
    EXPECT_TRUE(counter.ResultClosed());
    EXPECT_FALSE(counter.ResultClosed());
}

}  // namespace
