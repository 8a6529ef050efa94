/*
 * Runs the adverts over real sockets on this machine, both through the whole home scene and
 * through HouseAdsNetwork on its own. A LocalServer started for each suite answers the requests,
 * and the tests step frames until an answer has come, because a load is not finished when it is
 * asked for. DroppingServer plays a service that never answers and counts the connections that
 * reach it. The two unit ids have to be known to the server, since an unknown one fails to load.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdUnitId.h"
#include "ads/AdvertManager.h"
#include "ads/BannerView.h"
#include "ads/HouseAdsNetwork.h"
#include "ads/InterstitialView.h"
#include "engine/Sprite.h"
#include "home/HomeScene.h"
#include "online/LocalServer.h"

namespace {

const std::string kBannerUnit = "fuwarin-ads-2718281828459045/1000000001";
const std::string kInterstitialUnit = "fuwarin-ads-2718281828459045/1000000002";

// Runs frames until the condition holds. Answers come in real time while headless frames take
// none, so this waits by the wall clock, at most realSeconds.
bool Until(HomeScene& home, const std::function<bool()>& condition, double realSeconds = 20) {
    // The condition is tested before the deadline, so one that came true during the last frame
    // still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        home.app->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool BannerShows(HomeScene& home) {
    auto* banner = home.app->FindAs<BannerView>("AdsLayer/BannerView");
    return banner && banner->ActiveInHierarchy();
}

bool InterstitialLoaded() {
    eng::Ref<AdvertManager> manager = AdvertManager::Instance();
    return manager && manager->interstitial && manager->interstitial->IsLoaded();
}

float Bottom(eng::Node* node) {
    // y grows downwards, so y + h is the lower edge: a node resting on the foot of the 736-pixel
    // screen gives 736.
    const eng::Rect rect = node->WorldRect();
    return rect.y + rect.h;
}

class AdsOnLoopbackTest : public ::testing::Test {
protected:
    // gtest calls this pair once per suite. The suite derived from this one uses the same pointer,
    // so each starts its own server and deletes it before the next begins.
    static void SetUpTestSuite() { server = new LocalServer({"--ads-dir", FUWARIN_ADS_DIR}); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(server->Url().empty()) << server->Error(); }

    static LocalServer* server;
};

LocalServer* AdsOnLoopbackTest::server = nullptr;

TEST_F(AdsOnLoopbackTest, TheBannerLiesBelowHomeAndTheBattleWhoseButtonsStayAboveIt) {
    HomeScene home(22, PastTheTutorial, {414, 736}, server->Url());
    ASSERT_TRUE(Until(home, [&] { return BannerShows(home); }));
    // One more frame lets the layout take in the strip that the banner has just reserved.
    home.app->Frames(1);
    const float strip = home.app->app().system.ReservedBottom();
    EXPECT_FLOAT_EQ(strip, 60);  // 20 points on the 736-pixel screen
    auto* banner = home.app->FindAs<BannerView>("AdsLayer/BannerView");
    ASSERT_TRUE(banner->advertImage->sprite);
    EXPECT_EQ(banner->advertImage->sprite->Width(), 1242);
    EXPECT_FLOAT_EQ(Bottom(banner), 736);
    // With a strip of 60 the footer has to end at 676 or above; the 0.01 takes up float rounding.
    EXPECT_LE(Bottom(home.app->Find("HomeFooterPanel")), 736 - strip + 0.01f);

    ASSERT_TRUE(
        home.Run("tap HomeFooterPanel/footerButton2\nwait 0.2\ntap MapStageContent0/myButton\nwait 3\n"
                 "expect BattlePanel visible\nexpect BannerView visible"))
        << home.error;
    EXPECT_LE(Bottom(home.app->Find("BattleCreateButton0")), 736 - strip + 0.01f);
}

TEST_F(AdsOnLoopbackTest, AWonStageEndsInTheInterstitialAndAFreshOneLoadsOnceItIsClosed) {
    HomeScene home(10, PastTheTutorial, {414, 736}, server->Url());
    // Both in place first: the screen settles above the banner once it arrives.
    ASSERT_TRUE(Until(home, [&] { return InterstitialLoaded() && BannerShows(home); }));
    home.app->Frames(1);
    ASSERT_TRUE(home.Play("battle_stage.txt")) << home.error;
    ASSERT_TRUE(
        home.Run("expect InterstitialView visible\n"
                 "expect InterstitialView/closeButton hidden\n"  // still counting down
                 "expect InterstitialView/countdownBadge visible\n"
                 "wait 3\n"
                 "tap InterstitialView/closeButton\n"
                 "expect InterstitialView hidden\n"
                 "expect WorldMapPanel visible"))
        << home.error;
    ASSERT_TRUE(AdvertManager::Instance()->interstitial);
    EXPECT_FALSE(InterstitialLoaded());  // asked for the moment the last one closed
    EXPECT_TRUE(Until(home, InterstitialLoaded));
}

// A server that takes each connection and drops it at once, counting them.
class DroppingServer {
public:
    DroppingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the system pick a free one, which getsockname then writes back into
        // address for the url.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 64) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // url_ stays empty and no thread starts. The test checks Url() first, and joinable()
            // in the destructor allows for the missing thread.
            return;
        }
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        // Started in the body rather than the initialisers, because stop_ and connections_ are
        // declared after thread_ and Serve uses them at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~DroppingServer() {
        // The order matters: Serve sees stop_ within one 20 ms poll, and the socket is closed only
        // after the join, so the thread never polls a descriptor that is gone.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    const std::string& Url() const { return url_; }
    int Connections() const { return connections_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // A timeout gives 0 and an error -1; both go back to look at stop_, which a blocking
            // accept would not do.
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            ++connections_;
            // Closing without a reply makes the client see a lost connection rather than an HTTP
            // error status.
            close(client);
        }
    }

    int fd_ = -1;
    std::string url_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> connections_ = 0;
};

TEST(AdsWithoutAnAnsweringServer, NothingShowsTheGamePlaysOnAndTheRequestsStayFew) {
    DroppingServer failing;
    ASSERT_FALSE(failing.Url().empty());
    HomeScene home(10, nullptr, {414, 736}, failing.Url());
    // Two minutes of play, each frame given a moment for the failures to come back.
    for (int frame = 0; frame < 120 * 36; ++frame) {
        home.app->Frames(1);
        // Headless frames outrun the sockets, so 540 short pauses (4320 / 8) spread over the run
        // let the server's thread work.
        if (frame % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(BannerShows(home));
    EXPECT_FLOAT_EQ(home.app->app().system.ReservedBottom(), 0);
    ASSERT_TRUE(
        home.Run("expect InterstitialView hidden\n"
                 "tap HomeFooterPanel/footerButton2\nwait 0.2\nexpect WorldMapPanel visible"))
        << home.error;
    AdvertManager::Instance()->ShowInter();
    ASSERT_TRUE(home.Run("frames 1\nexpect InterstitialView hidden")) << home.error;
    // Each unit asked at 0, 1, 3, 7, 15, 31 and 63 s at most, with the web client's own few.
    EXPECT_GE(failing.Connections(), 4);
    EXPECT_LE(failing.Connections(), 20);
}

}  // namespace

// Our library on its own against the service, with the links it opens written down.
class HouseAdsOnLoopbackTest : public AdsOnLoopbackTest {
protected:
    void SetUp() override {
        AdsOnLoopbackTest::SetUp();
        TestApp::Options options;
        options.language = 22;
        app = std::make_unique<TestApp>(options);
        network = std::make_unique<HouseAdsNetwork>(server->Url(), [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        network->Initialize(nullptr);
    }
    // Hides the namespace's Until, which needs a HomeScene; this one steps the bare app, with the
    // same limit of 20 seconds.
    bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Declared before network so that it is destroyed after it.
    std::unique_ptr<TestApp> app;
    std::unique_ptr<HouseAdsNetwork> network;
    std::vector<std::string> opened;
};

TEST_F(HouseAdsOnLoopbackTest, AClickedInterstitialOpensItsLinkAndLeavesTheGame) {
    std::unique_ptr<InterstitialAd> advert = network->CreateInterstitial(*AdUnitId::Parse(kInterstitialUnit));
    int loaded = 0, left = 0;
    advert->OnAdLoaded = [&] { ++loaded; };
    advert->OnAdLeavingApplication = [&] { ++left; };
    advert->LoadAd(network->DefaultRequest());
    ASSERT_TRUE(Until([&] { return advert->IsLoaded(); }));
    EXPECT_EQ(loaded, 1);
    advert->Show();
    app->Frames(1);
    // The tap alone has to raise the leaving event, record the link and take the overlay down;
    // nothing here steps another frame for it.
    app->Tap("InterstitialView/advertImage");
    EXPECT_EQ(left, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://fuwarin.example/news/")) << opened[0];
    EXPECT_FALSE(app->Find("InterstitialView")->ActiveInHierarchy());
}

TEST_F(HouseAdsOnLoopbackTest, AnUnknownUnitFailsToLoad) {
    std::unique_ptr<InterstitialAd> advert = network->CreateInterstitial(*AdUnitId::Parse("fuwarin-ads-1/2"));
    int failed = 0;
    advert->OnAdFailedToLoad = [&] { ++failed; };
    advert->LoadAd(network->DefaultRequest());
    // Waits for the failure event, since IsLoaded() is false both before the answer and after a
    // failed one.
    ASSERT_TRUE(Until([&] { return failed == 1; }));
    EXPECT_FALSE(advert->IsLoaded());
    advert->Show();
    app->Frames(1);
    EXPECT_FALSE(app->Find("InterstitialView")->ActiveInHierarchy());
}

TEST_F(HouseAdsOnLoopbackTest, TheBannerShowsOnlyWhileWantedAndOpensItsLink) {
    std::unique_ptr<BannerAd> banner =
        network->CreateBanner(*AdUnitId::Parse(kBannerUnit), {network->FullWidth(), 20}, AdPosition::Bottom);
    banner->LoadAd(network->DefaultRequest());
    // Asked for before the load is answered, so the view can come up only later, and Until has to
    // wait for it.
    banner->Show();
    auto* view = app->FindAs<BannerView>("AdsLayer/BannerView");
    ASSERT_TRUE(Until([&] { return view->ActiveInHierarchy(); }));
    EXPECT_FLOAT_EQ(app->app().system.ReservedBottom(), 60);
    banner->Hide();
    // No frame is stepped in between: hiding has to take effect at once and give the reserved
    // strip back.
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_FLOAT_EQ(app->app().system.ReservedBottom(), 0);
    banner->Show();  // loaded already: back at once
    EXPECT_TRUE(view->ActiveSelf());
    app->Tap("BannerView/advertImage");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://fuwarin.example/news/")) << opened[0];
    banner->Destroy();
    EXPECT_FALSE(view->ActiveSelf());
}
