#pragma once

#include <functional>

#include "ads/AdRequest.h"

// A full-screen advert of one unit, as the advertising library gives it. Events come on the
// frame thread; a handler may destroy the advert, so raising one is the last thing it does.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the advert over everything, if it is loaded.
    virtual void Show() = 0;
    // Takes the advert off the screen and drops it; no event follows.
    virtual void Destroy() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdFailedToLoad;
    std::function<void()> OnAdClosed;
    // The player followed the advert's link out of the game.
    std::function<void()> OnAdLeavingApplication;
};
