#pragma once

#include <functional>

#include "ads/AdSize.h"
#include "ads/HouseAdvert.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"

// The banner's strip along the bottom of the screen. While it shows, the canvases keep clear of
// it, so no button of the game lies under it; hidden, it keeps nothing.
class BannerView : public eng::Node {
public:
    BannerView();

    eng::Ref<eng::Image> strip;
    eng::Ref<eng::Button> advertImage;

    // Shows an advert in a banner of that size; a click on it runs onClick.
    void ShowAdvert(const HouseAdvert& advert, AdSize size, std::function<void()> onClick);
    void Hide();
    // The strip's height in screen pixels.
    float PixelHeight() const;

    void Update() override { Layout(); }
    void OnEnable() override { Layout(); }
    void OnDisable() override;

private:
    void Layout();

    AdSize size_;
    std::function<void()> onClick_;
};
