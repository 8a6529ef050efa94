#include "combat/DamageTextObject.h"

#include <algorithm>

#include "engine/App.h"

const std::array<eng::Vec2, 2> DamageTextObject::sizeList = {eng::Vec2{0.75f, 0.75f}, eng::Vec2{1, 1}};

namespace {
constexpr float kRise = 70;       // layout units over the whole show
constexpr float kPopTime = 0.12f;  // the number first swells, then settles
constexpr float kFadeFrom = 0.5f;  // fraction of the show after which it fades
}  // namespace

DamageTextObject::DamageTextObject(std::string name) : eng::Node(std::move(name)) {
    auto* text = Add<eng::Text>("damageText");
    text->size = {360, 110};
    text->fontSize = 72;
    text->color = eng::Color::White();
    text->outline = 6;
    text->outlineColor = eng::Color::Rgb(0x4a3b52);
    damageText = text;
}

// A copy finds its own label; the template's stays with the template.
DamageTextObject::DamageTextObject(const DamageTextObject& other) : eng::Node(other) {}

eng::Text* DamageTextObject::Label() {
    if (!damageText) damageText = FindAs<eng::Text>("damageText");
    return damageText.get();
}

void DamageTextObject::SetText(const std::string& amount, int syurui) {
    eng::Text* label = Label();
    if (label) label->text = amount;
    scale = sizeList[syurui == 1 ? 1 : 0];
    shownTime_ = 0;
    Update();
}

void DamageTextObject::SelfClose() { SetActive(false); }

void DamageTextObject::Update() {
    eng::Text* label = Label();
    if (!label) return;
    float t = shownTime_ / kShowTime;
    float pop = shownTime_ < kPopTime ? 1.0f + 0.35f * (shownTime_ / kPopTime) : 1.35f - 0.35f * std::min(1.0f, (shownTime_ - kPopTime) / kPopTime);
    label->scale = {pop, pop};
    label->position = {0, -kRise * t};
    label->alpha = t < kFadeFrom ? 1.0f : std::max(0.0f, 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom));
    if (shownTime_ >= kShowTime) {
        SelfClose();
        return;
    }
    shownTime_ += eng::App::Get().clock.deltaTime;
}
