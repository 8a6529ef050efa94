#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsLayer.h"
#include "ads/AdsNetwork.h"

// Our own advertising library: adverts of our advert service (fuwarin-server's advert
// endpoints), fetched over the game's HTTP client and drawn on an AdsLayer.
class HouseAdsNetwork : public AdsNetwork {
public:
    // Opens an advert's link outside the game; false if nothing could open it.
    using UrlOpener = std::function<bool(const std::string&)>;

    // baseAddress: the service's scheme and host, without a trailing slash.
    HouseAdsNetwork(std::string baseAddress, UrlOpener openUrl);
    ~HouseAdsNetwork() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const AdUnitId& unit) override;
    std::unique_ptr<BannerAd> CreateBanner(const AdUnitId& unit, AdSize size, AdPosition position) override;
    AdRequest DefaultRequest() const override;
    int FullWidth() const override;

    // The system's URL opener.
    static UrlOpener SystemOpener();

private:
    std::string base_;
    UrlOpener openUrl_;
    eng::Ref<AdsLayer> layer_;
};
