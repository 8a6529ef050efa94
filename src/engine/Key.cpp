/*
 * Translates keys to names and back by searching one table in order. A name must match exactly,
 * case included; an unknown name gives nullopt, and a key without an entry gives an empty view.
 */
#include "engine/Key.h"

#include <array>
#include <utility>

namespace eng {

namespace {
// The count is part of the type: raise it with each new entry, since too many entries do not
// compile.
constexpr std::array<std::pair<Key, std::string_view>, 23> kNames{{
    {Key::Space, "Space"}, {Key::Tab, "Tab"},  {Key::Escape, "Esc"}, {Key::Enter, "Enter"}, {Key::Left, "Left"},
    {Key::Right, "Right"}, {Key::Up, "Up"},    {Key::Down, "Down"},  {Key::F1, "F1"},       {Key::F11, "F11"},
    {Key::Question, "?"},  {Key::Plus, "+"},   {Key::Minus, "-"},    {Key::Digit0, "0"},    {Key::Digit1, "1"},
    {Key::Digit2, "2"},    {Key::Digit3, "3"}, {Key::Digit4, "4"},   {Key::Digit5, "5"},    {Key::Digit6, "6"},
    {Key::Digit7, "7"},    {Key::Digit8, "8"}, {Key::Digit9, "9"},
}};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [key, keyName] : kNames) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [k, keyName] : kNames) {
        if (k == key) return keyName;
    }
    return {};
}

}  // namespace eng
