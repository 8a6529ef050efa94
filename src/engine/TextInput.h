#pragma once

#include <functional>
#include <string>

#include "engine/Image.h"
#include "engine/Text.h"

namespace eng {

// A single-line text field in UTF-8. A tap focuses it and starts the platform's text input
// (with IME); Enter or a tap elsewhere ends editing and runs onEndEdit.
class TextInput : public Image {
public:
    explicit TextInput(std::string name = "TextInput");

    int characterLimit = 0;  // in characters (code points); 0 for none
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& Value() const { return value_; }
    void SetValue(const std::string& value, bool notify = true);
    void SetPlaceholder(const std::string& text);
    Text* Label() const { return label_.get(); }
    bool IsFocused() const { return focused_; }

    // Called by the input dispatcher.
    void Focus();
    void EndEdit();
    void Insert(const std::string& utf8);
    void SetComposition(const std::string& utf8);
    void Backspace();

    bool OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;
    void Update() override;

    static size_t CodePointCount(const std::string& utf8);

private:
    void Refresh();
    std::string value_;
    std::string placeholder_;
    std::string composition_;
    bool focused_ = false;
    Ref<Text> label_;
};

}  // namespace eng
