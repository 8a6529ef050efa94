#include "home/WarpEffectPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Ui.h"
#include "engine/Animator.h"
#include "engine/Image.h"

namespace {
constexpr int kSwirls = 4;
constexpr float kSwirlLoop = 1.4f;

eng::AnimationClip PanelClip() {
    constexpr float end = WarpEffectPanel::kLength;
    eng::AnimationClip clip;
    clip.name = "Warp";
    clip.length = end;
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 0}, {0.3f, 1}, {end - 0.45f, 1}, {end, 0}}});
    clip.events.push_back({WarpEffectPanel::kResultOpenTime, "ResultParentOpen"});
    clip.events.push_back({end, "SelfClose"});
    return clip;
}

// One swirl zooming from the far end of the warp past the player, again and again. Each swirl
// is a fraction of a loop ahead of the one before, so together they stream like a tunnel.
eng::AnimationClip SwirlClip(float phase) {
    constexpr float L = kSwirlLoop;
    constexpr int kKeys = 8;
    // When the swirl passes the player and starts again at the far end.
    const float wrap = (1 - phase) * L;
    std::vector<float> times{wrap - 0.001f, wrap};
    for (int k = 0; k <= kKeys; ++k) times.push_back(L * k / kKeys);
    std::sort(times.begin(), times.end());
    eng::Track scale{eng::Track::Property::Scale, {}};
    eng::Track alpha{eng::Track::Property::Alpha, {}};
    for (float t : times) {
        // How far the swirl has come: 0 at the far end, 1 as it passes.
        const float u = t < wrap ? phase + t / L : phase + t / L - 1;
        scale.keys.push_back({t, 0.05f + 2.6f * u * u});
        alpha.keys.push_back({t, u < 0.15f ? u / 0.15f : (u > 0.8f ? (1 - u) / 0.2f : 1.0f)});
    }
    eng::AnimationClip clip;
    clip.name = "Zoom";
    clip.length = L;
    clip.loop = true;
    clip.tracks.push_back(std::move(scale));
    clip.tracks.push_back(std::move(alpha));
    return clip;
}

eng::AnimationClip FlashClip() {
    constexpr float open = WarpEffectPanel::kResultOpenTime;
    eng::AnimationClip clip;
    clip.name = "Flash";
    clip.length = WarpEffectPanel::kLength;
    clip.tracks.push_back({eng::Track::Property::Alpha,
                           {{0, 0}, {open - 0.5f, 0}, {open, 1}, {open + 0.25f, 1}, {WarpEffectPanel::kLength, 0}}});
    return clip;
}
}  // namespace

WarpEffectPanel::WarpEffectPanel() : eng::Node("WarpEffectPanel") {
    ui::Cover(this, "cover", eng::Color::Rgb(0x1f1638));
    for (int i = 0; i < kSwirls; ++i) {
        auto* swirl =
            ui::Picture(this, "warpImage" + std::to_string(i), "Effect/warp", {900, 900}, {}, eng::Color::Clear());
        swirl->Add<eng::Animator>("anim")->AddClip(SwirlClip(static_cast<float>(i) / kSwirls));
    }
    auto* flash = ui::Cover(this, "flash", eng::Color::White());
    flash->raycastTarget = false;
    flash->Add<eng::Animator>("anim")->AddClip(FlashClip());
    auto* anim = Add<eng::Animator>("anim");
    anim->AddClip(PanelClip());
    anim->On("ResultParentOpen", [this] { ResultParentOpen(); });
    anim->On("SelfClose", [this] { SelfClose(); });
    SetActive(false);
}

void WarpEffectPanel::PanelInit() {
    // Hiding first restarts the animation when the warp is shown again.
    SetActive(false);
    SetActive(true);
}

void WarpEffectPanel::ResultParentOpen() {
    if (onResultParentOpen) onResultParentOpen();
}

void WarpEffectPanel::SelfClose() { SetActive(false); }
