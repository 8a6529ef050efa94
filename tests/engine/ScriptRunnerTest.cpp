/*
 * Runs short scripts through eng::ScriptRunner and checks the error text and how many frames
 * passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ScriptRunner.h"
#include "support/TestApp.h"

// Numbers a script could not mean are refused with the line they are on, before any frame
// runs: no endless wait, no conversion out of range.
TEST(ScriptRunner, RefusesWaitsAndFrameCountsOutOfRangeWithTheLineNumber) {
    const struct {
        const char* line;
        const char* error;
    } kCases[] = {
        {"wait inf", "wait needs seconds"},      {"wait nan", "wait needs seconds"},
        {"wait -1", "wait needs seconds"},       {"wait 86401", "wait needs seconds"},
        {"frames 1e12", "frames needs a count"}, {"frames inf", "frames needs a count"},
        {"frames -3", "frames needs a count"},   {"frames 3110401", "frames needs a count"},
    };
    for (const auto& c : kCases) {
        TestApp t;
        eng::ScriptRunner runner(t.app());
        const uint64_t before = t.app().clock.frameCount;
        // The bad line is third because the comment counts as a line.
        EXPECT_FALSE(runner.RunText(std::string("frames 1\n# a comment\n") + c.line, "case.txt")) << c.line;
        // rfind from position 0 finds a match only at the very start, so this tests for a prefix.
        EXPECT_EQ(runner.Error().rfind(std::string("case.txt:3: ") + c.error, 0), 0u) << runner.Error();
        // The one frame comes from the first line; the refused line adds none.
        EXPECT_EQ(t.app().clock.frameCount, before + 1) << c.line;
    }
}

TEST(ScriptRunner, AFrameLimitStopsTheLineThatWouldPassIt) {
    TestApp t;
    eng::ScriptRunner runner(t.app());
    runner.LimitFrames(40);
    // 30 frames plus 0.25 s at 36 frames a second make 39. The limit spans RunText calls, so 2
    // more would give 41.
    EXPECT_TRUE(runner.RunText("frames 30\nwait 0.25"));
    EXPECT_FALSE(runner.RunText("frames 2"));
    EXPECT_NE(runner.Error().find("limit of 40 frames"), std::string::npos) << runner.Error();
}
