/*
 * Checks the pull history on its own: the cap on its length, its JSON form, and its times, which
 * are stored in UTC and shown in local time.
 */
#include <gtest/gtest.h>

#include "home/GatyaHistory.h"

namespace {

GatyaHistory::Pull PullOf(int character) { return {"2025-01-31T09:05:00Z", "ふわふわ招待", "Fluffy", character, 2}; }

TEST(GatyaHistoryTest, KeepsTheLastHundredNewestFirst) {
    GatyaHistory history;
    for (int n = 0; n < 105; ++n) history.Add(PullOf(n));
    ASSERT_EQ(history.pulls.size(), GatyaHistory::MAX_PULLS);
    EXPECT_EQ(history.pulls.front().character, 104);
    // Pulls 0 to 104 go in; the five oldest, 0 to 4, fall out, which leaves 5 at the back.
    EXPECT_EQ(history.pulls.back().character, 5);
}

TEST(GatyaHistoryTest, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    GatyaHistory history;
    history.Add(PullOf(3));
    history.Add({"2025-02-01T00:00:00Z", "\"quoted\" \\ name", "x", 41, 4});
    const auto back = GatyaHistory::FromJson(history.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pulls, history.pulls);
    // One bad entry refuses the whole text. The last case has all its fields, but its character is
    // a string instead of a number.
    for (const char* text :
         {"", "[]", "{}", R"({"pulls":{}})", R"({"pulls":[{"time":"t"}]})",
          R"({"pulls":[{"time":"t","groupName":"a","groupName_en":"a","character":"1","rareRate":0}]})"}) {
        EXPECT_FALSE(GatyaHistory::FromJson(text)) << text;
    }
}

TEST(GatyaHistoryTest, StoredTimesAreUtcAndShownOnThePlayersClock) {
    EXPECT_EQ(GatyaHistory::StoredTime(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(GatyaHistory::StoredTime(1738314300), "2025-01-31T09:05:00Z");
    setenv("TZ", "JST-9", 1);  // a rule, so no zone files are needed
    // The C library rereads TZ here. In this notation -9 means nine hours ahead of UTC, so 09:05
    // becomes 18:05.
    tzset();
    EXPECT_EQ(GatyaHistory::LocalTime("2025-01-31T09:05:00Z"), "2025/01/31 18:05");
    unsetenv("TZ");
    tzset();
    // Text that is not a stored time comes back unchanged.
    EXPECT_EQ(GatyaHistory::LocalTime("yesterday"), "yesterday");
}

}  // namespace
