/*
 * Fills a small cache, looks keys up and replaces values, then checks by key which entries remain.
 * Shared pointers serve as values, so their use counts show when the cache has let one go.
 */
#include "engine/LruCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(LruCache, DropsTheLeastRecentlyUsedAndAHitOrAReplacementCountsAsAUse) {
    eng::LruCache<std::string, std::shared_ptr<int>> cache(3);
    auto value = [](int v) { return std::make_shared<int>(v); };
    cache.Insert("a", value(1));
    cache.Insert("b", value(2));
    // Shares ownership with the cached value, so the count falls to 1 when the cache drops its own
    // reference.
    const std::shared_ptr<int> watched = cache.Insert("c", value(3));
    ASSERT_NE(cache.Find("a"), nullptr);  // now b is the oldest
    // Oldest first, the keys go from b, c, a to c, a, d.
    cache.Insert("d", value(4));
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(cache.Size(), 3u);

    cache.Insert("c", value(30));  // replaces the value, and c is the newest again
    EXPECT_EQ(watched.use_count(), 1) << "a replaced value is let go";
    cache.Insert("e", value(5));  // a was the oldest
    EXPECT_EQ(cache.Find("a"), nullptr);
    for (const auto& [key, expected] : {std::pair{"c", 30}, {"d", 4}, {"e", 5}}) {
        const std::shared_ptr<int>* found = cache.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(**found, expected) << key;
    }
    EXPECT_EQ(cache.Size(), 3u);

    // This copy keeps the value alive past Clear, so its count can still be read.
    const std::shared_ptr<int> dropped = *cache.Find("c");
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(dropped.use_count(), 1) << "cleared values are let go";
}

TEST(LruCache, ACapacityOfZeroStillKeepsTheNewestEntry) {
    eng::LruCache<int, int> cache(0);
    cache.Insert(1, 10);
    cache.Insert(2, 20);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Find(1), nullptr);
    ASSERT_NE(cache.Find(2), nullptr);
    EXPECT_EQ(*cache.Find(2), 20);
}
