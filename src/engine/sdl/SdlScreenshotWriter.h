#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/ScreenshotWriter.h"

namespace eng {

class DrawList;
class FontSet;
class SdlRenderer;

// Screenshots drawn by SDL's software renderer onto a surface and saved with SDL_image: no
// window and no video driver needed. The surface and its renderer stay from one screenshot to
// the next, so their textures and scaled pictures are made once.
class SdlScreenshotWriter final : public ScreenshotWriter {
public:
    explicit SdlScreenshotWriter(std::shared_ptr<FontSet> fonts);
    ~SdlScreenshotWriter() override;
    SdlScreenshotWriter(const SdlScreenshotWriter&) = delete;
    SdlScreenshotWriter& operator=(const SdlScreenshotWriter&) = delete;

    bool Save(const Node& root, Vec2 size, const std::string& file) override;
    // Draws the tree onto the kept surface (black first); null if it cannot be made.
    SDL_Surface* Draw(const Node& root, Vec2 size);
    // The renderer that draws onto a surface of w × h pixels, made afresh when the size
    // changes (taking over the pictures' textures); null if it cannot be made.
    SdlRenderer* RendererFor(int w, int h);
    // Draws a frame recorded for the renderer of RendererFor onto its surface (black first).
    SDL_Surface* Play(const DrawList& frame);

private:
    void Release();

    std::shared_ptr<FontSet> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace eng
