/*
 * Plays a damage number as a function of one elapsed time. SetText takes the current position as
 * the starting point and restarts the time, so the node must be placed before the call. Each step
 * then recomputes scale, height and alpha from that start, with no drift from frame to frame,
 * until the time is up and the node hides itself.
 */
#include "combat/DamageTextObject.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

const std::array<eng::Vec2, 2> DamageTextObject::sizeList = {eng::Vec2{0.75f, 0.75f}, eng::Vec2{1, 1}};

namespace {
constexpr float kRise = 70;        // layout units over the whole show
constexpr float kPopTime = 0.12f;  // the number first swells, then settles
constexpr float kPop = 0.35f;
constexpr float kFadeFrom = 0.5f;  // fraction of the show after which it fades
}  // namespace

DamageTextObject::DamageTextObject(std::string name) : eng::Text(std::move(name)) {
    size = {360, 110};
    fontSize = 72;
    color = eng::Color::White();
    outline = 6;
    outlineColor = eng::Color::Rgb(0x4a3b52);
}

void DamageTextObject::SetText(const std::string& amount, int syurui) {
    text = amount;
    // Any kind other than 1 gets the plain size, which keeps the index in range.
    size_ = sizeList[syurui == 1 ? 1 : 0];
    start_ = position;
    shownTime_ = 0;
    // Applied at once so that a reused number does not show the scale and alpha its last show
    // ended with.
    Animate();
}

void DamageTextObject::Animate() {
    const float t = shownTime_ / kShowTime;
    // Climbs from 0 to 1 over kPopTime and is back at 0 after twice that: the scale factor is
    // 1.175 at 0.06 s, 1.35 at 0.12 s and 1 from 0.24 s on.
    const float swell = shownTime_ < kPopTime ? shownTime_ / kPopTime : std::max(0.0f, 2 - shownTime_ / kPopTime);
    const float pop = 1 + kPop * swell;
    scale = size_ * pop;
    position = {start_.x, start_.y - kRise * t};
    // Opaque for the first 0.4 s, then a straight fade: at 0.6 s t is 0.75 and alpha 0.5.
    alpha = t < kFadeFrom ? 1.0f : std::max(0.0f, 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom));
}

void DamageTextObject::Update() { Step(eng::App::Get().clock.deltaTime); }

void DamageTextObject::Step(float seconds) {
    shownTime_ += seconds;
    if (shownTime_ >= kShowTime) {
        SelfClose();
        return;
    }
    Animate();
}

void DamageTextObject::Draw(eng::Renderer& renderer) const {
    DrawSpark(renderer);
    eng::Text::Draw(renderer);
}

// The spark stays where the hit landed while the number rises, grows a little and fades.
void DamageTextObject::DrawSpark(eng::Renderer& renderer) const {
    if (!spark || shownTime_ >= kSparkTime || !Parent()) return;
    const float t = shownTime_ / kSparkTime;
    // The parent's scale and alpha are used, not the number's own, so its swelling and fading do
    // not touch the spark.
    const eng::Vec2 parentScale = Parent()->WorldScale();
    // Adding the offset back undoes the rise: at 0.2 s the number is 17.5 units up.
    const eng::Vec2 hit = WorldPosition() + (start_ - position) * parentScale;
    const float side = sparkSize * (0.7f + 0.4f * t) * parentScale.x;
    const eng::Color tint = eng::Color::White().WithAlpha((1 - t * t) * Parent()->WorldAlpha());
    renderer.DrawSprite(*spark, {{hit.x - side / 2, hit.y - side / 2, side, side}, tint});
}
