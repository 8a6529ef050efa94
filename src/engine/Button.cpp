#include "engine/Button.h"

namespace eng {

Button::Button(const Button& other)
    : Image(other), interactable(other.interactable), pressedTint(other.pressedTint), disabledTint(other.disabledTint) {}

void Button::Click() {
    if (!interactable || !ActiveInHierarchy()) return;
    // A handler may clear or replace the list (or hide the button): run a copy.
    auto handlers = onClick_;
    for (auto& handler : handlers) handler();
}

bool Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return true;
    held_ = true;
    if (onPress) onPress();
    return true;
}

bool Button::OnPointerUp(const PointerEvent&) {
    bool wasHeld = held_;
    held_ = false;
    if (wasHeld && onRelease) onRelease();
    return true;
}

bool Button::OnPointerClick(const PointerEvent&) {
    Click();
    return true;
}

void Button::Draw(Renderer& renderer) const {
    DrawTinted(renderer, color * (!interactable ? disabledTint : held_ ? pressedTint : Color::White()));
}

}  // namespace eng
