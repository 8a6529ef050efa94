/*
 * Checks the random generator through its results: the bounds of float and integer ranges, replay
 * from a seed, evenness of integer draws and the system's secure bytes. Fixed seeds make the range
 * and evenness tests give the same outcome on every run, so their statistical limits cannot fail
 * by chance. The secure bytes have no seed, so their limits are wide.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

using eng::Random;

TEST(RandomTest, FloatRangeIsClosedInEitherOrder) {
    // Includes a single point, a reversed pair and a range over many orders of magnitude, where
    // rounding could push a result past an end.
    const struct { float min, max; } kCases[] = {{0, 1}, {-5, 5}, {3, 3}, {2, -2}, {1e-3f, 1e30f}};
    Random random(7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
        }
    }
    // One step wide, both ends come up: neither is left out.
    const float next = std::nextafter(1.0f, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) seen.insert(random.Range(1.0f, next));
    EXPECT_EQ(seen, (std::set<float>{1.0f, next}));
}

TEST(RandomTest, IntRangeIsHalfOpen) {
    // The upper bound is left out, so {-3, 3} ends at 2. An empty or reversed range gives min: {5,
    // 5} gives 5 and {7, 3} gives 7.
    const struct {
        int min, max;
        std::set<int> expected;  // every value that may come up
    } kCases[] = {
        {0, 1, {0}}, {5, 5, {5}}, {7, 3, {7}}, {-3, 3, {-3, -2, -1, 0, 1, 2}}, {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
    };
    Random random(11);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected);
    }
    for (int i = 0; i < 20000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int.
        ASSERT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, SeedReplaysTheSameDraws) {
    // Mixes integer and float draws, so a replay has to match across both kinds in one sequence.
    const auto draws = [](Random& random) {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(random.Range(0, 1000));
            out.push_back(random.Range(-1.0f, 1.0f));
        }
        return out;
    };
    Random a(42);
    Random b(42);
    Random other(43);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(other));
    a.Seed(42);
    EXPECT_EQ(first, draws(a));

    // The mapping is ours, so these stay the same on every platform and library.
    Random pinned(1);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(pinned.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{13, 13, 45, 2, 35, 91, 47, 7}));
}

TEST(RandomTest, IntDrawsAreUniform) {
    // Chi-square over ten buckets; 27.9 is the 0.1 % critical value for 9 degrees of freedom.
    constexpr int kBuckets = 10;
    constexpr int kDraws = 100000;
    for (const int min : {0, -1000000}) {
        Random random(99);
        std::array<int, kBuckets> counts{};
        // Subtracting min turns each draw into a bucket from 0 to 9.
        for (int i = 0; i < kDraws; ++i) counts[random.Range(min, min + kBuckets) - min] += 1;
        double chiSquare = 0;
        for (const int count : counts) {
            const double expected = static_cast<double>(kDraws) / kBuckets;
            // With 10000 expected in a bucket, a count of 10100 adds 100 * 100 / 10000 = 1.
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        EXPECT_LT(chiSquare, 27.9) << "from " << min;
    }
}

TEST(RandomTest, SecureBytesDiffer) {
    std::array<unsigned char, 64> a{};
    std::array<unsigned char, 64> b{};
    ASSERT_TRUE(eng::SecureRandomBytes(a.data(), a.size()));
    ASSERT_TRUE(eng::SecureRandomBytes(b.data(), b.size()));
    EXPECT_NE(a, b);
    // Starts out all zero, so a large stretch left unfilled would push the count of zeros over the
    // limit below.
    std::vector<unsigned char> large(1 << 20);
    ASSERT_TRUE(eng::SecureRandomBytes(large.data(), large.size()));
    EXPECT_GT(std::count(large.begin(), large.end(), 0), 0);
    EXPECT_LT(std::count(large.begin(), large.end(), 0), 8192);  // about 4096 expected
}

}  // namespace
