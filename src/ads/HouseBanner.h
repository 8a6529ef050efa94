#pragma once

#include <functional>
#include <string>

#include "ads/AdFetcher.h"
#include "ads/AdsLayer.h"
#include "ads/BannerAd.h"
#include "ads/HouseAdvert.h"
#include "ads/RetryDelay.h"
#include "engine/RoutineHandle.h"

// A bottom banner of our advert service, shown on the layer's BannerView. A failed load is
// tried again after a growing delay.
class HouseBanner : public BannerAd {
public:
    using UrlOpener = std::function<bool(const std::string&)>;

    HouseBanner(AdUnitId unit, AdSize size, AdFetcher fetcher, eng::Ref<AdsLayer> layer, UrlOpener openUrl);
    ~HouseBanner() override { Destroy(); }

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

private:
    void Load();
    void Loaded(std::optional<HouseAdvert> advert);
    eng::Routine LoadAfter(float seconds);
    // Puts the banner on the screen when it is loaded and wanted, and takes it off otherwise.
    void Refresh();

    AdUnitId unit_;
    AdSize size_;
    AdFetcher fetcher_;
    eng::Ref<AdsLayer> layer_;
    UrlOpener openUrl_;
    AdRequest request_;
    HouseAdvert advert_;
    RetryDelay retry_;
    eng::RoutineHandle retryLoad_;
    bool loaded_ = false;
    bool wanted_ = false;
};
