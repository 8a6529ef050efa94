#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ScreenshotWriter.h"

namespace eng {

class Audio;
class Input;
class Node;

// What differs between a window and a headless run: events, pacing, drawing and sound.
class Platform {
public:
    virtual ~Platform() = default;

    // Feeds this frame's events to the input; false once the user asked to quit.
    virtual bool PollEvents(Input& input) = 0;
    // Real seconds the frame that is about to begin stands for (fixed 1/36 s when headless);
    // the window waits here to keep to the target rate.
    virtual float PaceFrame(float targetFrameTime) = 0;
    virtual void Present(const Node& root) = 0;
    // Draws a subtree that is not on screen yet, unseen and as it will look shown, so that its
    // pictures and texts are ready when it is; only a platform that keeps those between
    // frames does anything.
    virtual void Prewarm(const Node& /*node*/) {}
    virtual Vec2 ScreenSize() const = 0;
    virtual Audio& GetAudio() = 0;
    virtual void SetTextInput(bool on) = 0;
    // Renders the tree offscreen into a PNG file.
    virtual bool Screenshot(const Node& root, const std::string& file) = 0;
    virtual bool Headless() const = 0;

    // The window's shape: fullscreen or not, and its size in a window (points), kept while
    // fullscreen. Headless there is no window and the size is the screen's.
    virtual bool Fullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual Vec2 WindowSize() const = 0;
    // Resizes the window, shrunk to the desktop with its shape kept.
    virtual void SetWindowSize(Vec2 size) = 0;

    // No window, silent audio, fixed frames as fast as the CPU allows; screenshots need a
    // writer (the SDL backend gives one that draws in software).
    static std::unique_ptr<Platform> CreateHeadless(Vec2 size, std::unique_ptr<ScreenshotWriter> screenshots = {});
};

}  // namespace eng
