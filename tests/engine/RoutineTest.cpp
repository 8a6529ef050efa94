#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/TestApp.h"

using eng::Routine;

namespace {

Routine WaitThenMark(float seconds, std::vector<uint64_t>* marks) {
    co_await eng::Wait(seconds);
    marks->push_back(eng::App::Get().clock.frameCount);
}

Routine WaitOnSourceThenMark(float seconds, std::shared_ptr<eng::TimeSource> source, std::vector<uint64_t>* marks) {
    co_await eng::Wait(seconds, source);
    marks->push_back(eng::App::Get().clock.frameCount);
}

Routine Steps(std::vector<int>* log, int tag, int count) {
    for (int i = 0; i < count; ++i) {
        log->push_back(tag);
        co_await eng::NextFrame();
    }
}

Routine Inner(std::vector<int>* log) {
    log->push_back(1);
    co_await eng::Wait(0.1f);
    log->push_back(2);
}

Routine Outer(std::vector<int>* log) {
    log->push_back(0);
    co_await Inner(log);
    log->push_back(3);
}

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWaitAndAZeroWaitEndsNextFrame) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    std::vector<uint64_t> marks;
    t.Frames(1);
    uint64_t startFrame = t.app().clock.frameCount;
    node->StartRoutine(WaitThenMark(0, &marks));
    EXPECT_TRUE(marks.empty());
    t.Frames(1);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], startFrame + 1);
}

TEST(Routine, WaitCountsScaledTimeAndTimeScaleZeroFreezesIt) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    std::vector<uint64_t> marks;
    node->StartRoutine(WaitThenMark(1.0f, &marks));
    t.app().clock.timeScale = 0;
    t.Frames(200);
    EXPECT_TRUE(marks.empty());
    t.app().clock.timeScale = 2;
    t.Frames(17);  // 17 frames at 2x: 0.944 s
    EXPECT_TRUE(marks.empty());
    t.Frames(1);   // 18 frames at 2x: 1.0 s
    EXPECT_EQ(marks.size(), 1u);
}

TEST(Routine, AWaitOnATimeSourceFollowsItsScaleNotTheClocks) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    auto source = std::make_shared<eng::TimeSource>(t.app().clock);
    std::vector<uint64_t> marks;
    node->StartRoutine(WaitOnSourceThenMark(1.0f, source, &marks));
    source->timeScale = 0;
    t.Frames(100);  // the clock's own scale of 1 does not move it
    EXPECT_TRUE(marks.empty());
    source->timeScale = 4;
    t.app().clock.timeScale = 0;
    t.Frames(8);  // 8 frames at 4x: 0.889 s
    EXPECT_TRUE(marks.empty());
    t.Frames(1);
    EXPECT_EQ(marks.size(), 1u);
}

TEST(Routine, HidingOrDestroyingTheOwnerStopsItsRoutines) {
    TestApp t;
    auto* parent = t.root().Add<eng::Node>("parent");
    auto* child = parent->Add<eng::Node>("child");
    std::vector<int> log;
    child->StartRoutine(Steps(&log, 1, 100));
    t.Frames(3);
    size_t seen = log.size();
    parent->SetActive(false);  // an ancestor hidden is enough
    t.Frames(5);
    EXPECT_EQ(log.size(), seen);
    EXPECT_EQ(t.app().routines.Count(), 0u);

    parent->SetActive(true);
    child->StartRoutine(Steps(&log, 2, 100));
    EXPECT_EQ(t.app().routines.Count(), 1u);
    child->Destroy();
    t.Frames(1);
    EXPECT_EQ(t.app().routines.Count(), 0u);
}

TEST(Routine, ResumeInStartOrderAndStopOneOrAll) {
    TestApp t;
    auto* a = t.root().Add<eng::Node>("a");
    auto* b = t.root().Add<eng::Node>("b");
    std::vector<int> log;
    a->StartRoutine(Steps(&log, 1, 10));
    auto second = b->StartRoutine(Steps(&log, 2, 10));
    a->StartRoutine(Steps(&log, 3, 10));
    t.Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    log.clear();
    b->StopRoutine(second);
    t.Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    log.clear();
    a->StopAllRoutines();
    t.Frames(1);
    EXPECT_TRUE(log.empty());
}

TEST(Routine, AwaitingARoutineRunsItToTheEndFirst) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    std::vector<int> log;
    node->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    t.Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routine, UntilTestsItsConditionEachFrame) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    bool open = false;
    bool passed = false;
    auto gate = [](bool* open, bool* passed) -> Routine {
        auto condition = [open] { return *open; };
        co_await eng::Until(condition);
        *passed = true;
    };
    node->StartRoutine(gate(&open, &passed));
    t.Frames(5);
    EXPECT_FALSE(passed);
    open = true;
    t.Frames(1);
    EXPECT_TRUE(passed);
}

TEST(Routine, ARoutineMayHideItsOwnNode) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    int after = 0;
    auto selfHide = [](eng::Node* self, int* after) -> Routine {
        co_await eng::NextFrame();
        self->SetActive(false);
        co_await eng::NextFrame();
        *after += 1;
    };
    node->StartRoutine(selfHide(node, &after));
    t.Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.app().routines.Count(), 0u);
}
