#include "ads/BannerView.h"

#include "ads/AdsLayer.h"
#include "engine/App.h"

namespace {
constexpr eng::Color kStripColor = eng::Color::Rgb(0xfff4e6);
}

BannerView::BannerView() : eng::Node("BannerView") {
    strip = Add<eng::Image>("strip");
    strip->drawWhenEmpty = true;
    strip->color = kStripColor;
    // The strip takes the pointer, so a tap beside the picture reaches nothing below.
    strip->raycastTarget = true;
    advertImage = Add<eng::Button>("advertImage");
    advertImage->preserveAspect = true;
    advertImage->AddListener([this] {
        if (onClick_) onClick_();
    });
    SetActive(false);
}

void BannerView::ShowAdvert(const HouseAdvert& advert, AdSize size, std::function<void()> onClick) {
    size_ = size;
    onClick_ = std::move(onClick);
    advertImage->SetSprite(advert.picture);
    SetActive(true);
    Layout();
}

void BannerView::Hide() {
    onClick_ = nullptr;
    SetActive(false);
}

float BannerView::PixelHeight() const { return static_cast<float>(size_.height) * AdsLayer::kPixelsPerPoint; }

void BannerView::Layout() {
    eng::SystemInfo& system = eng::App::Get().system;
    const eng::Vec2 screen = system.ScreenSize();
    const float height = PixelHeight();
    // The banner's width is the screen's in whole points; the strip fills the rest too.
    size = {screen.x, height};
    position = {screen.x * 0.5f, screen.y - height * 0.5f};
    strip->size = size;
    advertImage->size = size;
    system.SetReservedBottom(height);
}

void BannerView::OnDisable() {
    if (eng::App::Exists()) eng::App::Get().system.SetReservedBottom(0);
}
