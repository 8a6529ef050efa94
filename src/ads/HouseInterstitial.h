/*
 * Declares a full-screen advert that draws through a view reached by way of the shared layer;
 * destroying the object also cancels its fetch and closes its view.
 */
#pragma once

#include <functional>
#include <string>

#include "ads/AdFetcher.h"
#include "ads/AdsLayer.h"
#include "ads/HouseAdvert.h"
#include "ads/InterstitialAd.h"

// An interstitial of our advert service, shown on the layer's InterstitialView.
class HouseInterstitial : public InterstitialAd {
public:
    using UrlOpener = std::function<bool(const std::string&)>;

    HouseInterstitial(AdUnitId unit, AdFetcher fetcher, eng::Ref<AdsLayer> layer, UrlOpener openUrl);
    ~HouseInterstitial() override { Destroy(); }

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    void Destroy() override;

private:
    void Loaded(std::optional<HouseAdvert> advert);
    void Closed();
    void Clicked();
    // Null when the layer is gone or holds no view, so callers check it.
    InterstitialView* View() const;

    AdUnitId unit_;
    AdFetcher fetcher_;
    eng::Ref<AdsLayer> layer_;
    UrlOpener openUrl_;
    HouseAdvert advert_;
    bool loaded_ = false;
    // True from Show until a close, a click or Destroy.
    bool showing_ = false;
};
