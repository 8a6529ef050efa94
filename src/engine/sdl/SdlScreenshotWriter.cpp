/*
 * Draws a node tree into a memory surface through SDL's software renderer and writes it out as a
 * PNG. Save calls Draw, which takes a renderer of the rounded size from RendererFor, records the
 * tree against it and has Play clear the surface and draw. The surface handed back stays owned by
 * the writer: the next frame draws over it, and a change of size frees it.
 */
#include "engine/sdl/SdlScreenshotWriter.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace eng {

SdlScreenshotWriter::SdlScreenshotWriter(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

SdlScreenshotWriter::~SdlScreenshotWriter() { Release(); }

void SdlScreenshotWriter::Release() {
    renderer_.reset();  // its textures go before the SDL renderer that made them
    if (software_) SDL_DestroyRenderer(software_);
    if (surface_) SDL_FreeSurface(surface_);
    // Nulled so that a second Release, as from the destructor, frees nothing twice.
    software_ = nullptr;
    surface_ = nullptr;
}

SdlRenderer* SdlScreenshotWriter::RendererFor(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    if (surface_ && surface_->w == w && surface_->h == h) return renderer_.get();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    auto renderer = software ? std::make_unique<SdlRenderer>(software, *fonts_, surface) : nullptr;
    // The pictures outlive the size; the old renderer goes once the new one has them.
    if (renderer && renderer_) renderer->AdoptSprites(*renderer_);
    // Has to run before the members are set, or it would free the new surface and renderer.
    Release();
    surface_ = surface;
    software_ = software;
    renderer_ = std::move(renderer);
    if (!renderer_) Release();  // what was made of the new size goes too
    return renderer_.get();
}

SDL_Surface* SdlScreenshotWriter::Play(const DrawList& frame) {
    if (!renderer_) return nullptr;
    SDL_RenderSetClipRect(software_, nullptr);
    SDL_SetRenderDrawBlendMode(software_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(software_, 0, 0, 0, 255);
    SDL_RenderClear(software_);
    renderer_->Play(frame);
    // SDL may hold drawing back in a queue; the flush puts it into the surface's pixels before a
    // caller reads them.
    SDL_RenderFlush(software_);
    return surface_;
}

SDL_Surface* SdlScreenshotWriter::Draw(const Node& root, Vec2 size) {
    // 1279.6 becomes 1280; 0.4 becomes 0, which RendererFor refuses.
    SdlRenderer* renderer = RendererFor(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
    if (!renderer) return nullptr;
    DrawList frame(*renderer);
    frame.Record(root);
    return Play(frame);
}

bool SdlScreenshotWriter::Save(const Node& root, Vec2 size, const std::string& file) {
    SDL_Surface* surface = Draw(root, size);
    bool saved = false;
    if (surface) {
        IMG_Init(IMG_INIT_PNG);
        saved = IMG_SavePNG(surface, file.c_str()) == 0;
    }
    if (!saved) Log::Error("screenshot " + file + " failed: " + SDL_GetError());
    return saved;
}

}  // namespace eng
