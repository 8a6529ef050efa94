#include <gtest/gtest.h>

#include <chrono>

#include "RateLimiter.h"

namespace {

using fuwarin::server::RateLimiter;
using namespace std::chrono_literals;

class RateLimiterTest : public testing::Test {
protected:
    RateLimiter::Clock::time_point now{};
    RateLimiter::Now clock = [this] { return now; };
};

TEST_F(RateLimiterTest, KeyRunsOutOfAttemptsAndRegainsThemOverTheWindow) {
    RateLimiter limiter(3, 60s, 100, clock);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_TRUE(limiter.TryAcquire("10.0.0.2"));

    now += 19s;
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));
    now += 1s;  // a third of the window gives back one of three
    EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));

    limiter.Release("10.0.0.1");  // an attempt that turned out right costs nothing
    EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    now += 1h;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.TryAcquire("10.0.0.1"));
    EXPECT_FALSE(limiter.TryAcquire("10.0.0.1"));
}

TEST_F(RateLimiterTest, FullTableRefusesNewKeysUntilOldOnesRest) {
    RateLimiter limiter(1, 60s, 2, clock);
    EXPECT_TRUE(limiter.TryAcquire("a"));
    EXPECT_TRUE(limiter.TryAcquire("b"));
    EXPECT_FALSE(limiter.TryAcquire("c"));
    now += 60s;
    EXPECT_TRUE(limiter.TryAcquire("c"));
}

}  // namespace
