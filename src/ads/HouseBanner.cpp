/*
 * Keeps one banner loaded and on the screen as its owner wishes. Loading and showing run
 * independently: a successful fetch sets loaded_, Show and Hide set wanted_, and both paths end in
 * Refresh, which draws only when both are true. Show may therefore come before the picture has
 * arrived.
 */
#include "ads/HouseBanner.h"

#include "ads/BannerView.h"

HouseBanner::HouseBanner(AdUnitId unit, AdSize size, AdFetcher fetcher, eng::Ref<AdsLayer> layer, UrlOpener openUrl)
    : unit_(std::move(unit)),
      size_(size),
      fetcher_(std::move(fetcher)),
      layer_(std::move(layer)),
      openUrl_(std::move(openUrl)) {}

void HouseBanner::LoadAd(const AdRequest& request) {
    request_ = request;
    Load();
}

void HouseBanner::Load() {
    fetcher_.Fetch(unit_, size_, request_, [this](std::optional<HouseAdvert> advert) { Loaded(std::move(advert)); });
}

void HouseBanner::Loaded(std::optional<HouseAdvert> advert) {
    if (!advert) {
        retry_.Failed();
        // The layer hosts the wait, so without one no retry follows. Failures in a row wait 1, 2,
        // 4 s and so on, up to 300.
        if (layer_) retryLoad_ = layer_->StartHeldRoutine(LoadAfter(retry_.Seconds()));
        return;
    }
    retry_.Succeeded();
    advert_ = std::move(*advert);
    loaded_ = true;
    Refresh();
}

eng::Routine HouseBanner::LoadAfter(float seconds) {
    co_await eng::WaitUnscaled(seconds);
    Load();
}

void HouseBanner::Show() {
    wanted_ = true;
    Refresh();
}

void HouseBanner::Hide() {
    wanted_ = false;
    Refresh();
}

void HouseBanner::Destroy() {
    fetcher_.Cancel();
    retryLoad_ = {};
    wanted_ = false;
    Refresh();
}

void HouseBanner::Refresh() {
    BannerView* view = layer_ ? layer_->bannerView.get() : nullptr;
    if (!view) return;
    if (!wanted_ || !loaded_) {
        view->Hide();
        return;
    }
    view->ShowAdvert(advert_, size_, [this] {
        // The link is read at the click, from the advert held then.
        if (openUrl_) openUrl_(advert_.link);
    });
}
