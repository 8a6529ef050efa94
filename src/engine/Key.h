#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The keys the platform passes on as presses (text typed into an input goes its own way).
enum class Key {
    Space,
    Tab,
    Escape,
    Enter,
    Left,
    Right,
    Up,
    Down,
    F1,
    F11,
    Question,
    Plus,
    Minus,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// "Space", "Tab", "Esc", "Enter", "Left", "Right", "Up", "Down", "F1", "F11", "?", "+", "-",
// "0" to "9": the names scripts use.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace eng
