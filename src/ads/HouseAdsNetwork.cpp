/*
 * Creates the house adverts and hands each one its own fetcher, the link opener and a shared layer
 * to draw on. Initialize has to come before the Create calls, since an advert made earlier keeps a
 * null layer and draws nothing.
 */
#include "ads/HouseAdsNetwork.h"

#include "ads/HouseBanner.h"
#include "ads/HouseInterstitial.h"
#include "data/LanguageSystem.h"
#include "engine/App.h"

HouseAdsNetwork::HouseAdsNetwork(std::string baseAddress, UrlOpener openUrl)
    : base_(std::move(baseAddress)), openUrl_(std::move(openUrl)) {}

HouseAdsNetwork::~HouseAdsNetwork() {
    if (layer_) layer_->Destroy();
}

HouseAdsNetwork::UrlOpener HouseAdsNetwork::SystemOpener() {
    return [](const std::string& url) { return eng::App::Get().system.OpenUrl(url); };
}

void HouseAdsNetwork::Initialize(std::function<void()> done) {
    // A repeated call keeps the first layer, and done still runs, before Initialize returns.
    if (!layer_) {
        layer_ = eng::App::Get().Root().Add<AdsLayer>();
        layer_->DontDestroyOnLoad();
    }
    if (done) done();
}

std::unique_ptr<InterstitialAd> HouseAdsNetwork::CreateInterstitial(const AdUnitId& unit) {
    return std::make_unique<HouseInterstitial>(unit, AdFetcher(base_), layer_, openUrl_);
}

// The position goes unused, because BannerView lays itself along the bottom edge whatever is
// asked.
std::unique_ptr<BannerAd> HouseAdsNetwork::CreateBanner(const AdUnitId& unit, AdSize size, AdPosition) {
    return std::make_unique<HouseBanner>(unit, size, AdFetcher(base_), layer_, openUrl_);
}

int HouseAdsNetwork::FullWidth() const { return AdsLayer::ScreenPoints(eng::App::Get().system.ScreenSize().x); }

AdRequest HouseAdsNetwork::DefaultRequest() const {
    return {LanguageSystem::IsJapanese() ? "ja" : "en", eng::App::Get().system.Version()};
}
