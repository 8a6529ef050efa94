/*
 * Stands in for the advertising library with no network traffic. Loads queue up in waiting and
 * waitingAds, and a Pump node in the scene tree calls Answer each frame to settle them as
 * loadsSucceed says, raising the advert's events. Show and CloseShown pass the interstitial on the
 * screen through shown. Initialize has to run before a load can be answered, as it adds the Pump.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsNetwork.h"
#include "engine/App.h"
#include "engine/Node.h"

// An advertising library that answers every load on the next frame as the test tells it, and
// counts what the advert manager asked of it.
class FakeAdsNetwork : public AdsNetwork {
public:
    struct Counts {
        int networks = 0;
        int initialised = 0;
        int interstitialLoads = 0;
        int interstitialShows = 0;
        int bannerLoads = 0;
        int bannerShows = 0;
        int bannerHides = 0;
        AdSize bannerSize;
        std::string interstitialUnit;
        std::string bannerUnit;
    };

    class Interstitial;

    // Answers the loads asked for before this frame.
    class Pump : public eng::Node {
    public:
        // Holds a plain reference, so the network's destructor destroys this node before a later
        // Update could reach it.
        explicit Pump(FakeAdsNetwork& network) : eng::Node("FakeAdsPump"), network_(network) {}
        void Update() override { network_.Answer(); }

    private:
        FakeAdsNetwork& network_;
    };

    class Interstitial : public InterstitialAd {
    public:
        Interstitial(FakeAdsNetwork& network) : network_(network) {}
        ~Interstitial() override { Destroy(); }
        void LoadAd(const AdRequest&) override {
            ++network_.counts->interstitialLoads;
            // The queue holds a plain pointer to the advert, so the shared flag goes in beside it
            // at the same index and outlives the advert.
            network_.waiting.push_back(alive_);
            network_.waitingAds.push_back(this);
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            if (!loaded) return;
            ++network_.counts->interstitialShows;
            network_.shown = this;
        }
        void Destroy() override {
            *alive_ = false;
            // Keeps CloseShown from reaching an advert that is gone.
            if (network_.shown == this) network_.shown = nullptr;
        }
        // Runs an event on a copy of its handler, as the library does.
        static void Raise(std::function<void()> handler) {
            // The handler came by value because it may replace the advert, and with it the
            // std::function it was copied from.
            if (handler) handler();
        }
        bool loaded = false;

    private:
        FakeAdsNetwork& network_;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    class Banner : public BannerAd {
    public:
        explicit Banner(Counts& counts) : counts_(counts) {}
        // Only counted: a banner here raises no events, so a test can check requests but not a
        // loaded picture.
        void LoadAd(const AdRequest&) override { ++counts_.bannerLoads; }
        void Show() override { ++counts_.bannerShows; }
        void Hide() override { ++counts_.bannerHides; }
        void Destroy() override {}

    private:
        Counts& counts_;
    };

    // this-> picks the member, since the parameter of the same name has been moved from.
    explicit FakeAdsNetwork(std::shared_ptr<Counts> counts) : counts(std::move(counts)) { ++this->counts->networks; }
    ~FakeAdsNetwork() override {
        if (pump_) pump_->Destroy();
    }

    void Initialize(std::function<void()> done) override {
        ++counts->initialised;
        pump_ = eng::App::Get().Root().Add<Pump>(*this);
        // Keeps the Pump through a change of scene, so loads go on being answered.
        pump_->DontDestroyOnLoad();
        if (done) done();
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const AdUnitId& unit) override {
        counts->interstitialUnit = unit.Text();
        return std::make_unique<Interstitial>(*this);
    }
    std::unique_ptr<BannerAd> CreateBanner(const AdUnitId& unit, AdSize size, AdPosition) override {
        counts->bannerUnit = unit.Text();
        counts->bannerSize = size;
        return std::make_unique<Banner>(*counts);
    }
    AdRequest DefaultRequest() const override { return {"en", "test"}; }
    int FullWidth() const override { return 138; }

    // Closes the interstitial on the screen, as its close button would.
    void CloseShown() {
        Interstitial* ad = shown;
        // Cleared before the event, so that a handler which shows another advert does not have its
        // new shown wiped afterwards.
        shown = nullptr;
        if (ad) Interstitial::Raise(ad->OnAdClosed);
    }

    void Answer() {
        // Both queues are copied and emptied first, so a load asked for inside a handler waits for
        // the next frame. A manager that retried at once would otherwise be answered again in the
        // same pass.
        std::vector<std::shared_ptr<bool>> alive(waiting.begin(), waiting.end());
        std::vector<Interstitial*> ads(waitingAds.begin(), waitingAds.end());
        waiting.clear();
        waitingAds.clear();
        for (size_t i = 0; i < ads.size(); ++i) {
            // Read on each turn, not once before the loop, because the handler of an earlier
            // advert may destroy a later one.
            if (!*alive[i]) continue;
            ads[i]->loaded = loadsSucceed;
            Interstitial::Raise(loadsSucceed ? ads[i]->OnAdLoaded : ads[i]->OnAdFailedToLoad);
        }
    }

    std::shared_ptr<Counts> counts;
    bool loadsSucceed = true;
    Interstitial* shown = nullptr;

private:
    std::deque<std::shared_ptr<bool>> waiting;
    std::deque<Interstitial*> waitingAds;
    eng::Ref<eng::Node> pump_;
};
