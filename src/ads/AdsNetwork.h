#pragma once

#include <functional>
#include <memory>

#include "ads/AdRequest.h"
#include "ads/AdSize.h"
#include "ads/AdUnitId.h"
#include "ads/BannerAd.h"
#include "ads/InterstitialAd.h"

// The advertising library as the advert manager uses it, and nothing more, so that another
// network could be put behind it.
class AdsNetwork {
public:
    virtual ~AdsNetwork() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const AdUnitId& unit) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(const AdUnitId& unit, AdSize size, AdPosition position) = 0;
    // A request without targeting or extras.
    virtual AdRequest DefaultRequest() const = 0;
    // The screen's full width in the library's units.
    virtual int FullWidth() const = 0;
};
