/*
 * Feeds AdsResultCounter closed results one by one and checks which of them bring an advert and
 * when each result's follow-up runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ads/AdsResultCounter.h"

namespace {

TEST(AdsResultCounter, AnAdvertFollowsTheFirstResultAndEverySixthAfterIt) {
    AdsResultCounter counter;
    std::vector<int> shownAfter;
    int results = 0;
    std::function<void()> heldBack;
    counter.showInterstitial = [&](std::function<void()> then) {
        shownAfter.push_back(results);
        heldBack = std::move(then);
    };
    std::vector<int> followed;
    // r copies the number, because results has moved on by the time a held follow-up runs.
    for (results = 1; results <= 19; ++results) counter.ResultClosed([&, r = results] { followed.push_back(r); });
    EXPECT_EQ(shownAfter, (std::vector<int>{1, 7, 13, 19}));
    // Four of the 19 results brought an advert, and each new heldBack replaced the one before,
    // leaving 15 that ran.
    EXPECT_EQ(counter.Ads_COUNT, 19);
    // What follows a result runs at once, except after the one whose advert is still showing.
    EXPECT_EQ(followed.size(), 15u);
    EXPECT_EQ(std::count(followed.begin(), followed.end(), 19), 0);
    heldBack();
    EXPECT_EQ(followed.back(), 19);
}

TEST(AdsResultCounter, CountsWithoutAnAdvertManager) {
    AdsResultCounter counter;
    int followed = 0;
    EXPECT_TRUE(counter.ResultClosed([&] { ++followed; }));
    EXPECT_FALSE(counter.ResultClosed());
    EXPECT_EQ(followed, 1);
}

}  // namespace
