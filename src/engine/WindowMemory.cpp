/*
 * Loads the window's size, fullscreen state and UI scale from the preferences and writes them back
 * when they change. Two copies steer this: stored_, the shape last loaded or stored, and seen_,
 * the shape at the last frame. Track waits for a new shape to settle and then calls Store, while
 * ToggleFullscreen and SetUiScale call Store at once. Store does nothing while the live shape
 * equals stored_.
 */
#include "engine/WindowMemory.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/Platform.h"
#include "engine/Prefs.h"

namespace eng {

namespace {
constexpr float kSettleSeconds = 0.5f;
constexpr int kLargestSide = 16384;

// The whole text must be a number within low..high: "12px", an empty value or one that overflows
// int counts as absent, so the caller keeps its default.
std::optional<int> ReadInt(const Prefs& prefs, const std::string& key, int low, int high) {
    const std::optional<std::string> text = prefs.Get(key);
    if (!text) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < low || value > high) return std::nullopt;
    return value;
}

int ClampUiScale(int percent) {
    // Rounds to the nearest step before clamping: 94 gives 99 / 10 * 10 = 90, and 95 gives 100.
    const int stepped =
        (percent + WindowMemory::kUiScaleStep / 2) / WindowMemory::kUiScaleStep * WindowMemory::kUiScaleStep;
    return std::clamp(stepped, WindowMemory::kMinUiScale, WindowMemory::kMaxUiScale);
}
}  // namespace

WindowMemory::WindowMemory(Platform& platform, Prefs& prefs, bool remember)
    : platform_(platform), prefs_(prefs), remember_(remember) {
    stored_ = seen_ = Current();
}

void WindowMemory::Restore(bool keepGivenSize) {
    if (!remember_) return;
    if (auto scale = ReadInt(prefs_, "Window.uiScale", kMinUiScale, kMaxUiScale)) uiScale_ = ClampUiScale(*scale);
    const auto width = ReadInt(prefs_, "Window.width", 1, kLargestSide);
    const auto height = ReadInt(prefs_, "Window.height", 1, kLargestSide);
    if (!keepGivenSize) {
        if (width && height) {
            platform_.SetWindowSize({static_cast<float>(*width), static_cast<float>(*height)});
        } else if (uiScale_ != 100) {
            platform_.SetWindowSize(platform_.WindowSize() * (static_cast<float>(uiScale_) / 100));
        }
    }
    if (prefs_.Get("Window.fullscreen") == "1") platform_.SetFullscreen(true);
    // Taking the restored shape as stored keeps Restore itself from causing a write.
    stored_ = seen_ = Current();
}

WindowMemory::Shape WindowMemory::Current() const { return {platform_.WindowSize(), platform_.Fullscreen(), uiScale_}; }

void WindowMemory::Track(float unscaledSeconds) {
    const Shape now = Current();
    // Time adds up only while the shape differs from the stored one and matches the last frame.
    if (now == stored_ || !(now == seen_)) {
        seen_ = now;
        unchangedFor_ = 0;
        return;
    }
    unchangedFor_ += unscaledSeconds;
    if (unchangedFor_ >= kSettleSeconds) Store();
}

void WindowMemory::Store() {
    const Shape now = Current();
    unchangedFor_ = 0;
    if (now == stored_) return;
    Write(now);
    stored_ = now;
}

void WindowMemory::Write(const Shape& shape) {
    if (!remember_) return;
    prefs_.Set("Window.width", std::to_string(static_cast<int>(shape.size.x)));
    prefs_.Set("Window.height", std::to_string(static_cast<int>(shape.size.y)));
    prefs_.Set("Window.fullscreen", shape.fullscreen ? "1" : "0");
    prefs_.Set("Window.uiScale", std::to_string(shape.uiScale));
    prefs_.Flush();
}

bool WindowMemory::Fullscreen() const { return platform_.Fullscreen(); }

void WindowMemory::ToggleFullscreen() {
    platform_.SetFullscreen(!platform_.Fullscreen());
    Store();
}

void WindowMemory::SetUiScale(int percent) {
    const int scale = ClampUiScale(percent);
    if (scale == uiScale_) return;
    // The factor is relative to the current scale, so uiScale_ must still hold the old one here:
    // 100 to 120 resizes by 1.2.
    platform_.SetWindowSize(platform_.WindowSize() * (static_cast<float>(scale) / static_cast<float>(uiScale_)));
    uiScale_ = scale;
    Store();
}

}  // namespace eng
