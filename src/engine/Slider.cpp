/*
 * Turns a pointer position on the bar into a value between minValue and maxValue, and draws that
 * value as a fill and a handle. Press and drag both go through SetFromPointer to SetValue, which
 * notifies only when the value really changes; Update then lays out the two child images from the
 * normalized value.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

Slider::Slider(std::string name) : Image(std::move(name)) {
    raycastTarget = true;
    drawWhenEmpty = true;
    color = Color::Rgb(0xdddddd);
    auto* fill = Add<Image>("Fill");
    fill->drawWhenEmpty = true;
    fill->color = Color::Rgb(0x66bb66);
    fill_ = fill;
    auto* handle = Add<Image>("Handle");
    handle->drawWhenEmpty = true;
    handle->color = Color::White();
    handle_ = handle;
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float value, bool notify) {
    value = std::clamp(value, minValue, maxValue);
    if (wholeNumbers) value = std::round(value);
    if (value == value_) return;
    value_ = value;
    if (notify && onValueChanged) onValueChanged(value_);
}

void Slider::SetFromPointer(Vec2 world) {
    if (!interactable) return;
    Rect r = WorldRect();
    // A pointer beyond either end counts as that end. On a bar 200 wide, 50 from its left gives
    // 0.25, which is 2.5 in a range of 0 to 10.
    float t = r.w > 0 ? std::clamp((world.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + t * (maxValue - minValue));
}

bool Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
    return true;
}

bool Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
    return true;
}

void Slider::Update() {
    float t = NormalizedValue();
    if (Image* fill = fill_.get()) {
        fill->size = size;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = t;
    }
    if (Image* handle = handle_.get()) {
        // Only a handle without a size gets the default, so one set elsewhere is kept.
        if (handle->size == Vec2{}) handle->size = {size.y * 1.4f, size.y * 1.4f};
        handle->position = {(t - 0.5f) * size.x, 0};
    }
}

}  // namespace eng
