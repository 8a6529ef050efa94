/*
 * Keeps an interstitial and a banner going through the network its factory makes. Start loads the
 * unit ids, creates the network and sends the first requests; from then on the interstitial's own
 * events drive the cycle. A failed load, a close or a departure through its link destroys the
 * current one and asks for the next, after whatever delay retry_ gives.
 */
#include "ads/AdvertManager.h"

#include <utility>

#include "data/GameSettings.h"
#include "engine/App.h"
#include "engine/Log.h"

eng::Ref<AdvertManager> AdvertManager::instance_;

AdvertManager::AdvertManager(NetworkFactory makeNetwork)
    : eng::Node("AdvertManager"), makeNetwork_(std::move(makeNetwork)) {}

void AdvertManager::Install(eng::Node& scene, NetworkFactory makeNetwork) {
    scene.Add<AdvertManager>(std::move(makeNetwork));
}

void AdvertManager::Start() {
    // A second manager goes here, before it has made a network or asked for an advert.
    if (instance_ && instance_.get() != this) {
        Destroy();
        return;
    }
    instance_ = this;
    const GameSettings settings = GameSettings::Load();
    Android_Interstitial = settings.interstitialUnitId;
    bannerUnitId = settings.bannerUnitId;
    network_ = makeNetwork_();
    network_->Initialize([] {});
    DontDestroyOnLoad();
    RequestInterstitial();
    RequestBanner();
}

void AdvertManager::OnDestroy() {
    DestroyInterstitial();
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

std::optional<AdUnitId> AdvertManager::Unit(const std::string& text) const {
    // An id that does not parse ends the request with this warning; no retry is scheduled for it.
    std::optional<AdUnitId> unit = AdUnitId::Parse(text);
    if (!unit) eng::Log::Warning("advert unit id of an unknown form: " + text);
    return unit;
}

void AdvertManager::RequestInterstitial() {
    const std::optional<AdUnitId> unit = Unit(Android_Interstitial);
    if (!network_ || !unit) return;
    interstitial = network_->CreateInterstitial(*unit);
    request = network_->DefaultRequest();
    interstitial->OnAdLoaded = [this] { retry_.Succeeded(); };
    interstitial->OnAdFailedToLoad = [this] {
        // Failed comes first because ReplaceInterstitial reads retry_ to choose the delay.
        retry_.Failed();
        ReplaceInterstitial();
    };
    interstitial->OnAdClosed = [this] { InterstitialGone(); };
    interstitial->OnAdLeavingApplication = [this] { InterstitialGone(); };
    interstitial->LoadAd(request);
}

void AdvertManager::DestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

void AdvertManager::ReplaceInterstitial() {
    // From here until the next request the pointer is null, so ShowInter meanwhile runs its
    // callback at once.
    DestroyInterstitial();
    if (retry_.Seconds() <= 0) {
        RequestInterstitial();
        return;
    }
    pendingRequest_ = StartHeldRoutine(RequestInterstitialAfter(retry_.Seconds()));
}

eng::Routine AdvertManager::RequestInterstitialAfter(float seconds) {
    // Real time: a paused battle or a fast one does not change how often the server is asked.
    co_await eng::WaitUnscaled(seconds);
    RequestInterstitial();
}

int AdvertManager::BannerHeight(float screenHeightPixels) {
    // 1600 pixels give 1600 / 800 × 22 = 44 units; 1000 pixels give 27.5, cut to 27.
    return static_cast<int>(screenHeightPixels / 800 * kBannerUnitsPer800Pixels);
}

void AdvertManager::RequestBanner() {
    const std::optional<AdUnitId> unit = Unit(bannerUnitId);
    if (!network_ || !unit) return;
    const AdSize size{network_->FullWidth(), BannerHeight(eng::App::Get().system.ScreenSize().y)};
    bannerView = network_->CreateBanner(*unit, size, AdPosition::Bottom);
    bannerView->LoadAd(network_->DefaultRequest());
    bannerView->Show();
}

void AdvertManager::ShowInter(std::function<void()> afterClose) {
    if (!interstitial || !interstitial->IsLoaded()) {
        if (afterClose) afterClose();
        return;
    }
    // Stored before Show, so that the callback is in place however soon the advert closes.
    afterClose_ = std::move(afterClose);
    interstitial->Show();
}

void AdvertManager::InterstitialGone() {
    ReplaceInterstitial();
    // The member is emptied before the call, so a second event finds nothing left to run, and the
    // callback may itself call ShowInter and store a new one.
    if (afterClose_) std::exchange(afterClose_, nullptr)();
}

void AdvertManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdvertManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}
