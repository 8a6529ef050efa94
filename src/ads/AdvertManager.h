#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdRequest.h"
#include "ads/AdUnitId.h"
#include "ads/AdsNetwork.h"
#include "ads/BannerAd.h"
#include "ads/InterstitialAd.h"
#include "ads/RetryDelay.h"
#include "engine/Node.h"
#include "engine/RoutineHandle.h"

// The one advert manager of the process: it initialises the advertising library, keeps an
// interstitial loading or loaded at all times and owns the bottom banner. A failure is never
// shown to the player.
class AdvertManager : public eng::Node {
public:
    using NetworkFactory = std::function<std::unique_ptr<AdsNetwork>()>;

    // Banner height in the library's units for each 800 pixels of screen height.
    static constexpr float kBannerUnitsPer800Pixels = 22;

    explicit AdvertManager(NetworkFactory makeNetwork);

    // Adds a manager to a scene; only the first of the process stays (see Start).
    static void Install(eng::Node& scene, NetworkFactory makeNetwork);
    static eng::Ref<AdvertManager> Instance() { return instance_; }

    // Unit ids, as settings; the interstitial's is used on every platform.
    std::string Android_Interstitial;
    std::string bannerUnitId;

    std::unique_ptr<InterstitialAd> interstitial;
    AdRequest request;
    std::unique_ptr<BannerAd> bannerView;

    void Start() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void RequestBanner();
    // Shows the interstitial if it has loaded; otherwise this chance passes. `afterClose` runs
    // once the advert is off the screen, or at once when none showed.
    void ShowInter(std::function<void()> afterClose = nullptr);
    void ShowBanner();
    void HideBanner();

    // truncate(screen height / 800 × 22)
    static int BannerHeight(float screenHeightPixels);
    // Seconds before the next interstitial is asked for after a failed load.
    float RetrySeconds() const { return retry_.Seconds(); }

private:
    // Failed to load, closed, or left for the advert's link: the current interstitial goes and a
    // fresh one is asked for, at once unless loads have been failing.
    void ReplaceInterstitial();
    // The shown advert went: what waited for it runs.
    void InterstitialGone();
    void DestroyInterstitial();
    eng::Routine RequestInterstitialAfter(float seconds);
    std::optional<AdUnitId> Unit(const std::string& text) const;

    static eng::Ref<AdvertManager> instance_;
    NetworkFactory makeNetwork_;
    std::unique_ptr<AdsNetwork> network_;
    RetryDelay retry_;
    eng::RoutineHandle pendingRequest_;
    std::function<void()> afterClose_;
};
