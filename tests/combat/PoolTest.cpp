/*
 * Checks the object pool that hands out copies of a template node, and the damage number pool with
 * it. GetInstance reuses the first idle element in creation order, or grows the pool up to its
 * cap. Switching an element off is all it takes to hand it back, so the active flag decides what
 * is free. A timed routine removes idle elements, hiding the pool reclaims those in use, and both
 * the trimming and the showing of numbers run in the time of the assigned source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/DamageTextPool.h"
#include "combat/Pool.h"
#include "engine/Clock.h"
#include "support/TestApp.h"

namespace {

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        pool = app.root().Add<Pool>("pool");
        pool->objectTemplate = std::make_unique<eng::Node>("element");
    }
    // The pointers stay owned by the pool, and an entry is null once the cap is reached.
    std::vector<eng::Node*> Take(int n) {
        std::vector<eng::Node*> taken;
        for (int i = 0; i < n; ++i) taken.push_back(pool->GetInstance());
        return taken;
    }
    static void Release(const std::vector<eng::Node*>& nodes) {
        for (auto* n : nodes) n->SetActive(false);
    }
    size_t Tracked() { return pool->pooledObjectList.size(); }

    TestApp app;
    Pool* pool = nullptr;
};

TEST_F(PoolTest, GrowsToItsCapAndReusesWhatWasHandedBack) {
    auto taken = Take(100);
    for (auto* n : taken) ASSERT_NE(n, nullptr);
    // The pool is at its cap of 100 with nothing idle, so the caller gets null and must cope with
    // it.
    EXPECT_EQ(pool->GetInstance(), nullptr);
    taken[37]->SetActive(false);
    EXPECT_EQ(pool->GetInstance(), taken[37]);
    EXPECT_EQ(Tracked(), 100u);
}

TEST_F(PoolTest, TakesTheFirstIdleElementInCreationOrderWhateverOrderTheyWereReleasedIn) {
    auto taken = Take(10);
    for (int i : {7, 2, 5}) taken[i]->SetActive(false);
    EXPECT_EQ(pool->GetInstance(), taken[2]);
    taken[0]->SetActive(false);  // released between two takes of a burst
    // Element 0 comes before 5 and 7 although it was released last. A search that went on from the
    // previous take would miss it.
    EXPECT_EQ(pool->GetInstance(), taken[0]);
    EXPECT_EQ(pool->GetInstance(), taken[5]);
    EXPECT_EQ(pool->GetInstance(), taken[7]);
    EXPECT_NE(pool->GetInstance(), nullptr);  // a new copy
    EXPECT_EQ(Tracked(), 11u);
}

TEST_F(PoolTest, AnElementSwitchedOnAgainBySomeoneElseIsNotHandedOut) {
    auto taken = Take(70);
    for (int i : {3, 66}) taken[i]->SetActive(false);
    // Element 3 was released but is active again, so a record of past releases is not enough: the
    // flag has to be checked at the take.
    taken[3]->SetActive(true);
    EXPECT_EQ(pool->GetInstance(), taken[66]);
    EXPECT_EQ(Tracked(), 70u);
}

TEST_F(PoolTest, NeverHandsOutADestroyedElement) {
    // Switches trimming off, so that the drop to two tracked elements can only come from the
    // destroyed one.
    pool->SetInterval(0);
    auto taken = Take(3);
    Release(taken);
    taken[0]->Destroy();
    app.Frames(1);
    eng::Node* next = pool->GetInstance();
    EXPECT_EQ(next, taken[1]);
    EXPECT_EQ(Tracked(), 2u);
    taken[1]->SetActive(false);  // released after the list was renumbered
    EXPECT_EQ(pool->GetInstance(), taken[1]);
}

TEST_F(PoolTest, TrimsIdleElementsEveryInterval) {
    app.Frames(1);  // the trimming routine starts with the pool
    Release(Take(40));
    app.Seconds(3.1f);
    EXPECT_EQ(Tracked(), 0u);

    // prepareCount is the number of elements trimming leaves in place, so 40 idle ones shrink to
    // 10.
    pool->prepareCount = 10;
    Release(Take(40));
    app.Seconds(3.1f);
    EXPECT_EQ(Tracked(), 10u);
}

TEST_F(PoolTest, AnIntervalOfZeroStopsTrimmingAndANewOneTrimsAtOnce) {
    app.Frames(1);
    pool->SetInterval(0);
    Release(Take(20));
    app.Seconds(7);
    EXPECT_EQ(Tracked(), 20u);
    pool->SetInterval(3);
    // No frame has run since SetInterval, so the trimming happened inside that call.
    EXPECT_EQ(Tracked(), 0u);
}

TEST_F(PoolTest, KeepsElementsInUseWhenTrimming) {
    auto taken = Take(5);
    Release({taken[0], taken[1]});
    // The argument is the count to shrink to. Zero is not reached here, because three of the five
    // elements are in use.
    pool->RemoveObject(0);
    EXPECT_EQ(Tracked(), 3u);
}

// What was in use when the pool was hidden (a bullet in flight at the end of a battle) comes
// back idle, so nothing resumes when the pool shows again and the pool does not grow.
TEST_F(PoolTest, HidingHandsEveryElementBackAndTheNextShowReusesThem) {
    for (int round = 0; round < 3; ++round) {
        auto taken = Take(5);
        Release({taken[1]});
        pool->SetActive(false);
        for (auto* n : taken) EXPECT_FALSE(n->ActiveSelf()) << round;
        pool->SetActive(true);
        EXPECT_EQ(Tracked(), 5u) << round;
        EXPECT_EQ(pool->Children().size(), 5u) << round;
        EXPECT_EQ(pool->GetInstance(), taken[0]) << round;
        // Leaves five idle elements for the next round. With this one still active, Take(5) would
        // have to create a sixth.
        Release({taken[0]});
    }
}

TEST_F(PoolTest, HidingDestroysChildrenThePoolDoesNotTrack) {
    Take(2);
    pool->Add<eng::Node>("stray");
    pool->SetActive(false);
    // The stray child is gone from the list only after a frame has passed.
    app.Frames(1);
    EXPECT_EQ(pool->Children().size(), 2u);
    EXPECT_EQ(Tracked(), 2u);
}

TEST_F(PoolTest, TrimsInTheGameTimeOfItsSource) {
    auto clock = std::make_shared<eng::TimeSource>(app.app().clock);
    pool->timeSource = clock;
    app.Frames(1);
    clock->timeScale = 0;
    Release(Take(10));
    app.Seconds(10);
    EXPECT_EQ(Tracked(), 10u);  // paused: the interval never ends
    clock->timeScale = 4;
    // 0.8 seconds at four times the speed are 3.2 seconds of game time, just past the interval.
    app.Seconds(0.8f);
    EXPECT_EQ(Tracked(), 0u);
}

class DamageNumberPoolTest : public ::testing::Test {
protected:
    DamageNumberPoolTest() {
        pool = app.root().Add<DamageTextPool>("numbers");
        pool->objectTemplate = std::make_unique<DamageTextObject>("number");
        pool->timeSource = clock;
    }
    TestApp app;
    // Must stay below app, since members are initialised in declaration order and this one reads
    // the app's clock.
    std::shared_ptr<eng::TimeSource> clock = std::make_shared<eng::TimeSource>(app.app().clock);
    DamageTextPool* pool = nullptr;
};

TEST_F(DamageNumberPoolTest, ANumberShowsForItsTimeInTheSourcesTimeThenReturns) {
    DamageTextObject* number = pool->GetInstance();
    number->SetText("12", 0);
    clock->timeScale = 2;
    // At double speed a number lasts half its show time in real seconds. This stops 0.1 before
    // that point, and the 0.15 further down go 0.05 past it.
    app.Seconds(DamageTextObject::kShowTime / 2 - 0.1f);
    EXPECT_TRUE(number->ActiveSelf());
    DamageTextObject* second = pool->GetInstance();
    EXPECT_NE(second, number);  // the shown one is busy
    second->SetActive(false);
    app.Seconds(0.15f);
    EXPECT_FALSE(number->ActiveSelf());
    EXPECT_EQ(pool->GetInstance(), number);
    EXPECT_EQ(pool->pooledObjectList.size(), 2u);
}

}  // namespace
