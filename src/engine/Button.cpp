#include "engine/Button.h"

namespace eng {

Button::Button(const Button& other)
    : Image(other),
      interactable(other.interactable),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint) {}

void Button::Click() {
    if (!interactable || !ActiveInHierarchy()) return;
    // A handler may clear or replace the list (or hide the button): run a copy.
    auto handlers = onClick_;
    for (auto& handler : handlers) handler();
}

void Button::BindKey(Key key, std::function<void()> press) { keys_.push_back({key, std::move(press)}); }

bool Button::OnKey(Key key, const Input& input) {
    for (const auto& binding : keys_) {
        if (binding.key != key || !input.Reaches(*this)) continue;
        if (!interactable) return true;
        // A handler may rebind or hide the button: run a copy.
        auto press = binding.press;
        if (press) {
            press();
        } else {
            Click();
        }
        return true;
    }
    return false;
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
