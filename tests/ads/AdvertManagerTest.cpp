/*
 * Checks how AdvertManager drives an advertising library, using FakeAdsNetwork in its place. Start
 * installs a manager and steps one frame, in which it builds its network through Factory and asks
 * for the first adverts. The fake answers a load on a following frame, so a test steps once more
 * before it expects a loaded interstitial. Tests steer the answers through network and read the
 * outcome from counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <vector>

#include "FakeAdsNetwork.h"
#include "ads/AdsResultCounter.h"
#include "ads/AdvertManager.h"
#include "support/TestApp.h"

namespace {

class AdvertManagerTest : public ::testing::Test {
protected:
    AdvertManager::NetworkFactory Factory() {
        return [this] {
            // The caller owns the network, and the fixture keeps only a plain pointer to steer it.
            // counts is shared, so the numbers stay readable whatever happens to the network.
            auto made = std::make_unique<FakeAdsNetwork>(counts);
            network = made.get();
            return made;
        };
    }
    AdvertManager& Start() {
        AdvertManager::Install(app.root(), Factory());
        // The manager sets itself up in this frame. Its first load is still unanswered when Start
        // returns.
        app.Frames(1);
        return *AdvertManager::Instance();
    }
    // Frames until this many seconds of real time have passed since the test began.
    void RunTo(float seconds) {
        // Times are absolute: after RunTo(10), RunTo(20) plays ten seconds more. Frames stepped
        // directly with app.Frames are not added to now.
        app.Seconds(seconds - now);
        now = seconds;
    }

    TestApp app;
    std::shared_ptr<FakeAdsNetwork::Counts> counts = std::make_shared<FakeAdsNetwork::Counts>();
    FakeAdsNetwork* network = nullptr;
    float now = 0;
};

struct HeightCase {
    float screenPixels;
    int units;
};

TEST(AdvertManagerBanner, HeightIsTheTruncatedShareOfTheScreen) {
    // The cases pin the share between 22 / 800 = 0.0275 and 53 / 1920 = 0.0276. A height of 1920
    // gives at least 52.8, which has to become 52; rounding would give 53.
    const HeightCase cases[] = {{1920, 52}, {2340, 64}, {736, 20}, {800, 22}, {2208, 60}};
    for (const HeightCase& c : cases) EXPECT_EQ(AdvertManager::BannerHeight(c.screenPixels), c.units) << c.screenPixels;
}

TEST_F(AdvertManagerTest, StartsTheLibraryThenAnInterstitialAndTheBannerOfTheSettings) {
    AdvertManager& manager = Start();
    EXPECT_EQ(counts->initialised, 1);
    EXPECT_EQ(counts->interstitialLoads, 1);
    EXPECT_EQ(counts->interstitialUnit, "fuwarin-ads-2718281828459045/1000000002");
    EXPECT_EQ(counts->bannerUnit, "fuwarin-ads-2718281828459045/1000000001");
    EXPECT_EQ(counts->bannerLoads, 1);
    EXPECT_EQ(counts->bannerShows, 1);
    // The test screen is 736 pixels high; the banner spans the library's full width.
    EXPECT_EQ(counts->bannerSize.height, 20);
    EXPECT_EQ(counts->bannerSize.width, 138);
    EXPECT_TRUE(manager.IsPersistent());
}

TEST_F(AdvertManagerTest, ASecondManagerRemovesItself) {
    AdvertManager& first = Start();
    AdvertManager::Install(app.root(), Factory());  // as a later scene would
    app.Frames(2);
    EXPECT_EQ(AdvertManager::Instance().get(), &first);
    int managers = 0;
    for (const auto& child : app.root().Children()) managers += dynamic_cast<AdvertManager*>(child.get()) ? 1 : 0;
    EXPECT_EQ(managers, 1);
    // The surplus manager went without ever calling its factory, so no second library was started.
    EXPECT_EQ(counts->networks, 1);
    EXPECT_EQ(counts->interstitialLoads, 1);
}

TEST_F(AdvertManagerTest, ShowsOnlyALoadedInterstitial) {
    AdvertManager& manager = Start();
    manager.ShowInter();  // still loading: this chance passes
    EXPECT_EQ(counts->interstitialShows, 0);
    app.Frames(1);
    manager.ShowInter();
    EXPECT_EQ(counts->interstitialShows, 1);
}

TEST_F(AdvertManagerTest, TheInterstitialFollowsTheFirstResultAndEverySixthAfterIt) {
    AdvertManager& manager = Start();
    AdsResultCounter results;
    results.showInterstitial = [&](std::function<void()> then) { manager.ShowInter(std::move(then)); };
    std::vector<int> shownAfter;
    for (int result = 1; result <= 13; ++result) {
        app.Frames(1);  // the interstitial asked for after the last one closed has loaded
        const int before = counts->interstitialShows;
        results.ResultClosed();
        if (counts->interstitialShows == before) continue;
        shownAfter.push_back(result);
        // Closing raises OnAdClosed, on which the manager asks for a new interstitial; the frame
        // at the top of the next pass loads it in time for the following chance.
        network->CloseShown();
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{1, 7, 13}));
}

TEST_F(AdvertManagerTest, WhatWaitsForTheAdvertRunsOnceItGoes) {
    AdvertManager& manager = Start();
    int ran = 0;
    manager.ShowInter([&] { ++ran; });  // nothing loaded: nothing to wait for
    EXPECT_EQ(ran, 1);
    app.Frames(1);
    manager.ShowInter([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    network->CloseShown();
    EXPECT_EQ(ran, 2);
    app.Frames(1);
    manager.ShowInter([&] { ++ran; });
    // Following the link counts as the end of the advert too, so the waiting function runs without
    // OnAdClosed.
    FakeAdsNetwork::Interstitial::Raise(network->shown->OnAdLeavingApplication);
    EXPECT_EQ(ran, 3);
}

TEST_F(AdvertManagerTest, ClosingAnInterstitialLoadsTheNextAtOnce) {
    AdvertManager& manager = Start();
    app.Frames(1);
    manager.ShowInter();
    ASSERT_NE(network->shown, nullptr);
    network->CloseShown();
    EXPECT_EQ(counts->interstitialLoads, 2);
    EXPECT_NE(manager.interstitial, nullptr);
    // The fake never clears loaded after a show, so false here means that a new object has taken
    // the old one's place.
    EXPECT_FALSE(manager.interstitial->IsLoaded());
    app.Frames(1);
    EXPECT_TRUE(manager.interstitial->IsLoaded());
}

TEST_F(AdvertManagerTest, LeavingForTheAdvertsLinkLoadsTheNextAtOnce) {
    AdvertManager& manager = Start();
    app.Frames(1);
    manager.ShowInter();
    FakeAdsNetwork::Interstitial::Raise(network->shown->OnAdLeavingApplication);
    EXPECT_EQ(counts->interstitialLoads, 2);
}

TEST_F(AdvertManagerTest, FailedLoadsAreRetriedAfterAGrowingDelay) {
    network = nullptr;
    AdvertManager::Install(app.root(), Factory());
    app.Frames(1);
    // Set before the frame that answers the first load, so that the load asked for at 0 s fails as
    // well.
    network->loadsSucceed = false;
    // Asked at 0 s, then 1, 3, 7, 15, 31 and 63 s: seven requests in the first 100 s, where
    // retrying at once would ask on every frame.
    RunTo(100);
    EXPECT_EQ(counts->interstitialLoads, 7);
    // The wait doubles up to 5 min: 127, 255, 511, then every 300 s (811 ... 3511).
    RunTo(3600);
    // Seven up to 63 s, three up to 511 s and ten from 811 s to 3511 s. After 511 s the wait would
    // double to 512 s, so the limit of 300 s takes over.
    EXPECT_EQ(counts->interstitialLoads, 20);
    EXPECT_FLOAT_EQ(AdvertManager::Instance()->RetrySeconds(), 300);
}

TEST_F(AdvertManagerTest, ASuccessfulLoadStartsTheDelayAfresh) {
    AdvertManager& manager = Start();
    network->loadsSucceed = false;
    RunTo(10);  // failed at 0, 1, 3 and 7 s
    EXPECT_EQ(counts->interstitialLoads, 4);
    network->loadsSucceed = true;
    RunTo(20);  // the load of 15 s succeeds
    EXPECT_EQ(counts->interstitialLoads, 5);
    EXPECT_FLOAT_EQ(manager.RetrySeconds(), 0);
    network->loadsSucceed = false;
    manager.ShowInter();
    network->CloseShown();  // the next is asked for at once and fails
    RunTo(20.5f);
    // The failure at about 20 s has to wait one second again. Had the delay gone on doubling after
    // the 8 s before the load of 15 s, the next request would come 16 s later.
    EXPECT_EQ(counts->interstitialLoads, 6);
    RunTo(21.5f);  // one second later, again
    EXPECT_EQ(counts->interstitialLoads, 7);
}

TEST_F(AdvertManagerTest, ShowsAndHidesTheBanner) {
    AdvertManager& manager = Start();
    manager.HideBanner();
    manager.ShowBanner();
    EXPECT_EQ(counts->bannerHides, 1);
    // Start has shown the banner once already, so this is the second time.
    EXPECT_EQ(counts->bannerShows, 2);
}

}  // namespace
