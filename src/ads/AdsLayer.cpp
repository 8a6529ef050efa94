#include "ads/AdsLayer.h"

#include "ads/BannerView.h"
#include "ads/InterstitialView.h"

AdsLayer::AdsLayer() : eng::Node("AdsLayer") {
    bannerView = Add<BannerView>();
    interstitialView = Add<InterstitialView>();
}

void AdsLayer::Update() {
    // A scene loaded later is added after us; step back on top of it.
    if (Parent() && SiblingIndex() != Parent()->ChildCount() - 1) SetAsLastSibling();
}
