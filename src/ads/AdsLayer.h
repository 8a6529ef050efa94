#pragma once

#include <string>

#include "engine/Node.h"

class BannerView;
class InterstitialView;

// Where our advertising library draws: a node of the process that stays the last child of the
// tree's root, so its banner and interstitial lie over every scene. Positions are screen pixels.
class AdsLayer : public eng::Node {
public:
    // Our library's unit of size is a point of a high-density phone screen, three pixels, so a
    // banner of the usual height in points takes the same share of any screen.
    static constexpr float kPixelsPerPoint = 3;

    AdsLayer();

    eng::Ref<BannerView> bannerView;
    eng::Ref<InterstitialView> interstitialView;

    // The screen's size in points, truncated.
    static int ScreenPoints(float pixels) { return static_cast<int>(pixels / kPixelsPerPoint); }

    void Update() override;
};
