/*
 * Keeps a window showing the latest frame of a node tree while drawing only when something
 * changed. Present and Prewarm both begin with GateForSize, which keeps the renderer, the gate and
 * the remembered size in step with the window. The gate hears Drawn only once the frame has
 * reached the window.
 */
#include "engine/sdl/SoftwareWindow.h"

#include <string>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace eng {

SoftwareWindow::SoftwareWindow(SDL_Window* window, std::shared_ptr<FontSet> fonts)
    : window_(window), frames_(std::move(fonts)) {}

Vec2 SoftwareWindow::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SoftwareWindow::Invalidate() {
    if (redraw_) redraw_->Invalidate();
}

RedrawGate* SoftwareWindow::GateForSize() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (redraw_ && w == width_ && h == height_) return redraw_.get();
    // Text measures come from the renderer of this size; the old gate goes with its renderer.
    redraw_.reset();
    renderer_ = frames_.RendererFor(w, h);
    // The size fields stay old here, but redraw_ is already null, so the next call cannot return
    // early and asks for a renderer again.
    if (!renderer_) return nullptr;
    redraw_ = std::make_unique<RedrawGate>(*renderer_);
    width_ = w;
    height_ = h;
    return redraw_.get();
}

void SoftwareWindow::Prewarm(const Node& node) {
    if (!GateForSize()) return;
    // A list of its own, so the gate's record of the shown frame is left alone.
    DrawList list(*renderer_);
    list.RecordShown(node);
    renderer_->Play(list);
}

void SoftwareWindow::Present(const Node& root) {
    RedrawGate* gate = GateForSize();
    if (!gate) return;
    if (!gate->NeedsRedraw(root)) {
        renderer_->Tick();
        return;
    }
    SDL_Surface* drawn = frames_.Play(gate->Frame());
    // Fetched every time: a resize replaces the window's surface.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!drawn || !shown) return;
    // A plain copy: blending would mix in the previous frame wherever this one is not opaque.
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(drawn, nullptr, shown, nullptr) != 0 || SDL_UpdateWindowSurface(window_) != 0) {
        if (!failed_) Log::Error(std::string("cannot show the frame: ") + SDL_GetError());
        failed_ = true;  // said once; it is tried again every frame
        return;
    }
    failed_ = false;
    gate->Drawn();
}

}  // namespace eng
