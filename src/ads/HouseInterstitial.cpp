/*
 * Carries one full-screen advert from request to close. LoadAd asks for a picture of the screen's
 * size, Loaded keeps it, and Show lends it to the layer's view with callbacks for closing and
 * clicking; the outcomes reach the owner as events.
 */
#include "ads/HouseInterstitial.h"

#include "ads/InterstitialView.h"
#include "engine/App.h"

namespace {

// Runs an event on a copy of its handler: the handler may destroy the advert that raised it.
void Raise(std::function<void()> handler) {
    if (handler) handler();
}

}  // namespace

HouseInterstitial::HouseInterstitial(AdUnitId unit, AdFetcher fetcher, eng::Ref<AdsLayer> layer, UrlOpener openUrl)
    : unit_(std::move(unit)), fetcher_(std::move(fetcher)), layer_(std::move(layer)), openUrl_(std::move(openUrl)) {}

InterstitialView* HouseInterstitial::View() const { return layer_ ? layer_->interstitialView.get() : nullptr; }

void HouseInterstitial::LoadAd(const AdRequest& request) {
    // The previous advert stops counting at once, so a failed fetch leaves nothing to show.
    loaded_ = false;
    const eng::Vec2 screen = eng::App::Get().system.ScreenSize();
    const AdSize size{AdsLayer::ScreenPoints(screen.x), AdsLayer::ScreenPoints(screen.y)};
    fetcher_.Fetch(unit_, size, request, [this](std::optional<HouseAdvert> advert) { Loaded(std::move(advert)); });
}

void HouseInterstitial::Loaded(std::optional<HouseAdvert> advert) {
    if (!advert) {
        Raise(OnAdFailedToLoad);
        return;
    }
    advert_ = std::move(*advert);
    loaded_ = true;
    Raise(OnAdLoaded);
}

void HouseInterstitial::Show() {
    InterstitialView* view = View();
    if (!loaded_ || showing_ || !view) return;
    showing_ = true;
    view->Open(
        advert_, [this] { Closed(); }, [this] { Clicked(); });
}

void HouseInterstitial::Closed() {
    // Cleared before the event, so a handler can already call Show again.
    showing_ = false;
    Raise(OnAdClosed);
}

void HouseInterstitial::Clicked() {
    showing_ = false;
    // The link opens before the event, because a handler may destroy this object and advert_ with
    // it.
    if (openUrl_) openUrl_(advert_.link);
    Raise(OnAdLeavingApplication);
}

void HouseInterstitial::Destroy() {
    fetcher_.Cancel();
    // Adverts share the layer's view, so only the one showing may close it.
    if (showing_) {
        if (InterstitialView* view = View()) view->Close();
    }
    showing_ = false;
    loaded_ = false;
}
