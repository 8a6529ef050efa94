#include "engine/sdl/SdlScreenshotWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace eng {

bool SdlScreenshotWriter::Save(const Node& root, Vec2 size, const std::string& file) {
    int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool saved = false;
    if (software) {
        {
            SdlRenderer renderer(software, *fonts_);
            SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
            SDL_RenderClear(software);
            renderer.DrawTree(root);
            SDL_RenderFlush(software);  // draw while the textures still exist
        }
        IMG_Init(IMG_INIT_PNG);
        saved = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_DestroyRenderer(software);
    }
    if (!saved) Log::Error("screenshot " + file + " failed: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace eng
