/*
 * Shows a picture that swells and fades when the node is activated, then hides the node through an
 * event at the clip's end, ready for the next showing.
 */
#include "home/GatyaOpenEffect.h"

#include "app/Ui.h"
#include "engine/Animator.h"

namespace {
eng::AnimationClip BurstClip() {
    eng::AnimationClip clip;
    clip.name = "Open";
    clip.length = GatyaOpenEffect::kLength;
    clip.tracks.push_back({eng::Track::Property::Scale, {{0, 0.4f}, {0.2f, 1.15f}, {GatyaOpenEffect::kLength, 1.35f}}});
    // Stays opaque for the first half, 0.35 of 0.7 seconds, then fades to nothing just as the
    // event fires. That event's name must match the one given to On in the constructor.
    clip.tracks.push_back({eng::Track::Property::Alpha, {{0, 1}, {0.35f, 1}, {GatyaOpenEffect::kLength, 0}}});
    clip.events.push_back({GatyaOpenEffect::kLength, "SelfClose"});
    return clip;
}
}  // namespace

GatyaOpenEffect::GatyaOpenEffect(eng::Vec2 pictureSize, std::string name) : eng::Node(std::move(name)) {
    ui::Picture(this, "burst", "Effect/chest_open", pictureSize, {}, eng::Color::Clear());
    auto* anim = Add<eng::Animator>("anim");
    anim->AddClip(BurstClip());
    anim->On("SelfClose", [this] { SelfClose(); });
    SetActive(false);
}

void GatyaOpenEffect::SelfClose() { SetActive(false); }
