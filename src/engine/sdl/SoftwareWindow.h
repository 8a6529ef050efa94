#pragma once

#include <SDL.h>

#include <memory>

#include "engine/Math.h"
#include "engine/RedrawGate.h"
#include "engine/sdl/SdlScreenshotWriter.h"

namespace eng {

class FontSet;
class Node;
class SdlRenderer;

// A window drawn by the game's own software renderer: each frame goes into an RGBA32 surface
// of the window's size, as a screenshot does, and is copied onto the window's surface. Only a
// frame that differs from the one shown (or one the window lost) is drawn; a new size starts
// a new surface and renderer.
class SoftwareWindow {
public:
    // The window is not owned and must outlive this object.
    SoftwareWindow(SDL_Window* window, std::shared_ptr<FontSet> fonts);

    // The window's size in pixels.
    Vec2 Size() const;
    void Present(const Node& root);
    // Draws a subtree unseen, as it will look shown, onto the frame's surface, which the next
    // frame clears: its pictures and texts are ready when it shows.
    void Prewarm(const Node& node);
    // The window lost what was drawn: the next frame is drawn whatever it holds.
    void Invalidate();

private:
    // The gate over frames of the window's current size; null if no surface can be made.
    RedrawGate* GateForSize();

    SDL_Window* window_;
    SdlScreenshotWriter frames_;
    std::unique_ptr<RedrawGate> redraw_;
    SdlRenderer* renderer_ = nullptr;  // the writer's, for the gate's size
    int width_ = 0;                    // the size the gate's frames are drawn at
    int height_ = 0;
    bool failed_ = false;  // the last frame could not be shown
};

}  // namespace eng
