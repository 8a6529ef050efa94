#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace eng {

// A pressable image. Click handlers run in the order they were added; a button that is not
// interactable takes the pointer but ignores it and shows greyed out.
class Button : public Image {
    ENG_CLONEABLE(Button)
public:
    explicit Button(std::string name = "Button") : Image(std::move(name)) { raycastTarget = true; }
    Button(const Button& other);  // handlers are not copied: a clone starts without them

    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};
    std::function<void()> onPress;  // pointer went down (e.g. to start a held repeat)
    std::function<void()> onRelease;

    void AddListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick_.clear(); }
    // Runs the click handlers as a tap would.
    void Click();
    // The key presses the button, while a tap at its centre would reach it: a covered, hidden
    // or greyed-out button ignores its key as it ignores the pointer. `press` replaces the one
    // click a key stands for (a key that picks one of the states a button steps through).
    void BindKey(Key key, std::function<void()> press = {});
    bool IsHeld() const { return held_; }

    bool OnPointerDown(const PointerEvent&) override;
    bool OnPointerUp(const PointerEvent&) override;
    bool OnPointerClick(const PointerEvent&) override;
    bool OnKey(Key key, const Input& input) override;
    void OnDisable() override { held_ = false; }
    void Draw(Renderer& renderer) const override;

private:
    struct KeyBinding {
        Key key;
        std::function<void()> press;
    };
    std::vector<std::function<void()>> onClick_;
    std::vector<KeyBinding> keys_;
    bool held_ = false;
};

}  // namespace eng
