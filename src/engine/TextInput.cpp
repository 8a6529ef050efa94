/*
 * Edits a UTF-8 string by whole code points and shows it in a child label. Typed text goes into
 * the stored value, text still being composed is kept apart, and both reach the label through
 * Refresh, which is Update called early. Focus and EndEdit keep the field's own flag in step with
 * the input object's focus.
 */
#include "engine/TextInput.h"

#include "engine/App.h"
#include "engine/Text.h"

namespace eng {

namespace {
// Bytes after the first of a UTF-8 character have 10 as their top bits, so "é", two bytes long,
// counts once.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

TextInput::TextInput(std::string name) : Image(std::move(name)) {
    raycastTarget = true;
    drawWhenEmpty = true;
    auto* label = Add<Text>("Text");
    label->align = TextAlign::Left;
    label_ = label;
}

size_t TextInput::CodePointCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void TextInput::SetValue(const std::string& value, bool notify) {
    value_.clear();
    composition_.clear();
    Insert(value);
    if (!notify) return;
    if (onValueChanged) onValueChanged(value_);
}

void TextInput::SetPlaceholder(const std::string& text) {
    placeholder_ = text;
    Refresh();
}

void TextInput::Focus() {
    if (focused_) return;
    focused_ = true;
    App::Get().input->SetFocus(this);
    Refresh();
}

void TextInput::EndEdit() {
    if (!focused_) return;
    // Cleared before the focus is released, so a nested EndEdit returns at once and onEndEdit runs
    // once.
    focused_ = false;
    composition_.clear();
    // The app may already be gone, and another field may hold the focus by now; that one must keep
    // it.
    if (App::Exists() && App::Get().input->Focus() == this) App::Get().input->SetFocus(nullptr);
    Refresh();
    if (onEndEdit) onEndEdit(value_);
}

void TextInput::Insert(const std::string& utf8) {
    composition_.clear();
    // Append whole code points while the limit allows.
    size_t count = CodePointCount(value_);
    size_t i = 0;
    while (i < utf8.size()) {
        size_t j = i + 1;
        while (j < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[j]))) ++j;
        // With a limit of 3 and "ab" stored, inserting "cde" adds only "c".
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        value_.append(utf8, i, j - i);
        ++count;
        i = j;
    }
    Refresh();
    if (focused_ && onValueChanged) onValueChanged(value_);
}

void TextInput::SetComposition(const std::string& utf8) {
    // Leaves value_ alone, so this text neither counts towards the limit nor runs onValueChanged.
    composition_ = utf8;
    Refresh();
}

void TextInput::Backspace() {
    if (value_.empty()) return;
    size_t i = value_.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(value_[i]))) --i;
    // i is now at the last character's first byte, so no partial sequence stays behind.
    value_.erase(i);
    Refresh();
    if (onValueChanged) onValueChanged(value_);
}

bool TextInput::OnPointerClick(const PointerEvent&) {
    Focus();
    return true;
}

void TextInput::OnDisable() {
    // A disabled field must not go on receiving keys.
    if (focused_) EndEdit();
}

void TextInput::Update() {
    if (Text* label = label_.get()) {
        label->size = {size.x - 40, size.y};
        // A caret that blinks twice a second while editing.
        bool caret = focused_ && static_cast<int>(App::Get().clock.unscaledTime * 2) % 2 == 0;
        std::string shown = value_.empty() && composition_.empty() && !focused_ ? placeholder_ : value_ + composition_;
        if (caret) shown += "|";
        label->text = shown;
        label->color.a = value_.empty() && !focused_ ? 0.5f : 1.0f;
    }
}

void TextInput::Refresh() { Update(); }

}  // namespace eng
