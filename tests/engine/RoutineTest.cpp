/*
 * Exercises coroutines owned by nodes: how they start, wait, resume, await one another and stop.
 * The small routines at the top write tags or frame numbers into storage held by the test, which
 * drives a TestApp frame by frame and compares what was written. StartRoutine runs a body at once
 * up to its first wait, so logs already hold entries before the first frame. Some tests count the
 * owners of a shared_ptr to see when a coroutine's frame is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/TestApp.h"

using eng::Routine;

namespace {

// Records the frame number rather than a flag, so a test can tell in which frame the wait ended.
// The vector is held by pointer and must outlive the routine.
Routine WaitThenMark(float seconds, std::vector<uint64_t>* marks) {
    co_await eng::Wait(seconds);
    marks->push_back(eng::App::Get().clock.frameCount);
}

Routine WaitOnSourceThenMark(float seconds, std::shared_ptr<eng::TimeSource> source, std::vector<uint64_t>* marks) {
    co_await eng::Wait(seconds, source);
    marks->push_back(eng::App::Get().clock.frameCount);
}

// Logs before each wait: one entry on start and one for each later resume. With a count of 1 it
// logs once, then ends on its first resume without logging again.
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
    // Even a wait of zero seconds suspends, so nothing is marked until a frame has run.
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
    // The sums in these tests imply frames of 1/36 s: 17 × 2 / 36 = 0.944 s, just short of the
    // wait, and 18 × 2 / 36 = 1.0 s.
    t.Frames(17);  // 17 frames at 2x: 0.944 s
    EXPECT_TRUE(marks.empty());
    t.Frames(1);  // 18 frames at 2x: 1.0 s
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
    // Freezing the clock's scale while the source runs at 4 shows that the source does not
    // multiply the two scales; otherwise the wait would never end. The ninth frame reaches 9 × 4 /
    // 36 = 1.0 s.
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
    // Hiding drops the routine rather than pausing it. That is why the count is 1, not 2, once the
    // parent is shown again and a new routine is started.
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
    // The first 1, 2, 3 come from the starts themselves and the second from the frame. Node a owns
    // routines 1 and 3 with b's between them, so the order is that of starting, not grouped by
    // node.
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
    // Awaiting Inner runs it at once as far as its own wait, hence 0 and 1 before any frame. After
    // its 0.1 s Inner logs 2, and only then does Outer go on to log 3.
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    t.Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routine, UntilTestsItsConditionEachFrame) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    bool open = false;
    bool passed = false;
    // The lambda captures nothing and takes pointers as parameters, because parameters are kept in
    // the coroutine's frame while captures stay in the closure object. The condition is a named
    // local for the same reason: it lives in the frame across the suspension.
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
        // The routine is running when its own node is hidden. It carries on to the next wait, but
        // is not resumed from there, so after stays 0.
        self->SetActive(false);
        co_await eng::NextFrame();
        *after += 1;
    };
    node->StartRoutine(selfHide(node, &after));
    t.Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(t.app().routines.Count(), 0u);
}

namespace {

// Counts frames while it lives; the token is held by the routine's frame.
Routine Ticking(int* ticks, std::shared_ptr<int> /*token*/) {
    // The loop has no end, so the token is released only when the coroutine's frame is destroyed
    // from outside.
    for (;;) {
        ++*ticks;
        co_await eng::NextFrame();
    }
}

// Reports, from the destructor of a local, whether a node was still whole when the frame died.
struct Witness {
    eng::Ref<eng::Node> watched;
    bool* sawItAlive;
    ~Witness() { *sawItAlive = static_cast<bool>(watched); }
};

Routine WatchUntilKilled(eng::Ref<eng::Node> watched, bool* sawItAlive) {
    // As a local of the coroutine, the witness is destroyed together with the frame, so its
    // destructor runs at the moment the routine is killed. The bool it writes to must still exist
    // then.
    Witness witness{std::move(watched), sawItAlive};
    for (;;) co_await eng::NextFrame();
}

}  // namespace

TEST(Routine, ANodeDeletedOutsideTheDestroyQueueStopsTheRoutinesOfItsSubtree) {
    TestApp t;
    auto* parent = t.root().Add<eng::Node>("parent");
    auto* child = parent->Add<eng::Node>("child");
    auto token = std::make_shared<int>(0);
    int ticks = 0;
    parent->StartRoutine(Ticking(&ticks, token));
    child->StartRoutine(Ticking(&ticks, token));
    auto* bystander = t.root().Add<eng::Node>("bystander");
    bystander->StartRoutine(Ticking(&ticks, token));
    t.Frames(2);
    // Four owners: the test's own pointer and one in each of the three routines' frames.
    ASSERT_EQ(token.use_count(), 4);

    // Detach hands over ownership of the parent, and dropping it deletes the subtree on the spot
    // without going through Destroy. No frame runs before the checks below.
    parent->Detach().reset();
    EXPECT_EQ(token.use_count(), 2) << "the frames of the deleted nodes' routines are destroyed at once";
    EXPECT_EQ(t.app().routines.Count(), 1u);
    ticks = 0;
    t.Frames(3);
    EXPECT_EQ(ticks, 3);  // only the bystander's
}

TEST(Routine, ARoutineThatDeletesItsOwnNodeIsNeverResumedAgain) {
    TestApp t;
    auto* doomed = t.root().Add<eng::Node>("doomed");
    auto token = std::make_shared<int>(0);
    int after = 0;
    // The unnamed shared_ptr is kept in the coroutine's frame, so a use count of 1 at the end
    // proves that the frame was freed even though the routine deleted its own node.
    auto deleteSelf = [](eng::Node* self, int* after, std::shared_ptr<int>) -> Routine {
        co_await eng::NextFrame();
        self->Detach().reset();  // the frame must outlive this call
        co_await eng::NextFrame();
        *after += 1;
    };
    doomed->StartRoutine(deleteSelf(doomed, &after, token));
    auto deleteInCondition = [](eng::Node* self, int* after) -> Routine {
        // Here the deletion happens inside the condition, while the routine is suspended.
        // Returning true must still not resume it, as its owner is gone.
        auto condition = [self] {
            self->Detach().reset();
            return true;
        };
        co_await eng::Until(condition);
        *after += 1;
    };
    auto* gated = t.root().Add<eng::Node>("gated");
    gated->StartRoutine(deleteInCondition(gated, &after));
    t.Frames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(t.app().routines.Count(), 0u);
    EXPECT_EQ(t.root().ChildCount(), 0);
}

TEST(Routine, DestroyingASubtreeStopsEveryRoutineInItWhileAllItsNodesStillLive) {
    TestApp t;
    auto* top = t.root().Add<eng::Node>("top");
    auto* grandchild = top->Add<eng::Node>("child")->Add<eng::Node>("grandchild");
    bool sawTopAlive = false;
    // The routine belongs to the grandchild but watches the topmost node, so it notices if any
    // ancestor is deleted before the routines below it are stopped. The flag starts false, so a
    // routine that is never killed fails the test too.
    grandchild->StartRoutine(WatchUntilKilled(eng::Ref<eng::Node>(top), &sawTopAlive));
    t.Frames(1);
    top->Destroy();
    t.Frames(1);
    EXPECT_TRUE(sawTopAlive);
    EXPECT_EQ(t.app().routines.Count(), 0u);
}

TEST(Routine, AHandleStopsItsRoutineWhenDroppedOrReplacedAndReadsAsStoppedOnceItEnds) {
    TestApp t;
    auto* node = t.root().Add<eng::Node>("owner");
    std::vector<int> log;
    {
        eng::RoutineHandle dropped = node->StartHeldRoutine(Steps(&log, 1, 100));
        EXPECT_TRUE(dropped.Running());
    }
    eng::RoutineHandle kept = node->StartHeldRoutine(Steps(&log, 2, 100));
    eng::RoutineHandle moved = std::move(kept);
    // Reading the handle after the move is deliberate: a moved-from handle must report that it
    // runs nothing.
    EXPECT_FALSE(kept.Running());
    eng::RoutineHandle finished = node->StartHeldRoutine(Steps(&log, 3, 1));
    t.Frames(1);
    // The starts log 1, 2 and 3. In the frame routine 1 is already stopped by its handle's scope,
    // 2 logs again, and 3 resumes just to end.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_FALSE(finished.Running());

    log.clear();
    // Assigning over a live handle stops the routine it held, so the next frame logs no 2: both
    // entries are 4s, one from the start and one from the resume.
    moved = node->StartHeldRoutine(Steps(&log, 4, 100));
    t.Frames(1);
    EXPECT_EQ(log, (std::vector<int>{4, 4}));
    EXPECT_EQ(t.app().routines.Count(), 1u);
    moved.Stop();
    EXPECT_FALSE(moved.Running());
    EXPECT_EQ(t.app().routines.Count(), 0u);

    eng::RoutineHandle orphaned = node->StartHeldRoutine(Steps(&log, 5, 100));
    node->Destroy();
    t.Frames(1);
    EXPECT_FALSE(orphaned.Running());
    orphaned.Stop();  // harmless once the node is gone
    node = t.root().Add<eng::Node>("hidden");
    node->SetActive(false);
    EXPECT_FALSE(node->StartHeldRoutine(Steps(&log, 6, 1)).Running());
}

TEST(Routine, RoutinesStartedDuringTheUpdateWalkResumeThatFrameAndDuringTheResumePassTheNext) {
    struct Starter : eng::Node {
        std::vector<std::string>* log;
        explicit Starter(std::vector<std::string>* l) : log(l) {}
        // The tag is taken by value so that the coroutine's frame has its own string; a reference
        // would dangle after the first wait, as the callers pass temporaries.
        static Routine Mark(std::vector<std::string>* log, std::string tag) {
            log->push_back(tag + "@" + std::to_string(eng::App::Get().clock.frameCount));
            co_await eng::NextFrame();
            log->push_back(tag + "@" + std::to_string(eng::App::Get().clock.frameCount));
        }
        static Routine Spawner(eng::Node* self, std::vector<std::string>* log) {
            co_await eng::NextFrame();
            self->StartRoutine(Mark(log, "pass"));
        }
        void Start() override {
            StartRoutine(Mark(log, "walk"));
            StartRoutine(Spawner(this, log));
        }
    };
    TestApp t;
    t.Frames(1);
    std::vector<std::string> log;
    t.root().Add<Starter>(&log);
    t.Frames(3);
    // Start runs in frame 2 and logs walk@2; the resume pass of that frame logs it again and lets
    // Spawner start the third routine, which logs pass@2 at once. That one is left out of the pass
    // already under way and resumes in frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"walk@2", "walk@2", "pass@2", "pass@3"}));
}
