#pragma once

#include "ads/AdRequest.h"

// A banner of one unit, size and screen position, as the advertising library gives it. It
// shows once it has loaded and Show was asked for; a failed load is the library's to retry.
class BannerAd {
public:
    virtual ~BannerAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};
