#pragma once

#include "engine/Math.h"

namespace eng {

class Platform;
class Prefs;

// The window as the player left it: its size, fullscreen or not, and the UI scale (the size
// of the window against the size the game asked for), kept in the preferences store under
// "Window.*". Only a run that remembers writes them, so a headless run leaves the store as it was.
class WindowMemory {
public:
    static constexpr int kMinUiScale = 90;
    static constexpr int kMaxUiScale = 150;
    static constexpr int kUiScaleStep = 10;

    WindowMemory(Platform& platform, Prefs& prefs, bool remember);

    // Puts the window back as it was left; a size the command line gave is kept.
    void Restore(bool keepGivenSize);
    // Each frame: stores a changed shape once it has held still for a moment, so dragging the
    // window's edge does not write on every step.
    void Track(float unscaledSeconds);
    // Stores what has changed at once (the game is closing).
    void Store();

    bool Fullscreen() const;
    void ToggleFullscreen();
    int UiScale() const { return uiScale_; }
    // Brings the percentage into range and steps, and resizes the window by it.
    void SetUiScale(int percent);

private:
    struct Shape {
        Vec2 size;
        bool fullscreen = false;
        int uiScale = 100;
        bool operator==(const Shape&) const = default;
    };
    Shape Current() const;
    void Write(const Shape& shape);

    Platform& platform_;
    Prefs& prefs_;
    bool remember_;
    int uiScale_ = 100;
    Shape stored_;
    Shape seen_;  // at the last frame
    float unchangedFor_ = 0;
};

}  // namespace eng
