#pragma once

#include <functional>

// When a battle result earns an interstitial: after the 1st, 7th, 13th, ... result closed since
// the app started.
class AdsResultCounter {
public:
    // Results closed so far.
    int Ads_COUNT = 0;
    // Where the advert manager shows its interstitial, running its argument once the advert has
    // closed (or at once when none could show); nothing until one is installed.
    std::function<void(std::function<void()>)> showInterstitial;

    // Counts a closed result; true when this one earns an advert. `then` runs after the advert.
    bool ResultClosed(std::function<void()> then = nullptr) {
        Ads_COUNT += 1;
        const bool shows = Ads_COUNT % 6 == 1;
        if (shows && showInterstitial) {
            showInterstitial(std::move(then));
        } else if (then) {
            then();
        }
        return shows;
    }
};
