#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

namespace {
void InitImageLoaderOnce() {
    static const bool initialised = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)initialised;
}
}  // namespace

Sprite::~Sprite() { SDL_FreeSurface(static_cast<SDL_Surface*>(surface_)); }

std::shared_ptr<Sprite> Sprite::Adopt(void* rgbaSurface, std::string name) {
    auto* surface = static_cast<SDL_Surface*>(rgbaSurface);
    if (!surface) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name_ = std::move(name);
    sprite->width_ = surface->w;
    sprite->height_ = surface->h;
    sprite->surface_ = surface;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file, std::string name) {
    InitImageLoaderOnce();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    // One pixel layout for every sprite, whatever the file held (palette, grey, RGB).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return Adopt(rgba, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const std::vector<uint32_t>& rgba,
                                           std::string name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            uint32_t p = rgba[static_cast<size_t>(y) * width + x];
            row[x] = SDL_MapRGBA(surface->format, p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    return Adopt(surface, std::move(name));
}

Color Sprite::PixelAt(int x, int y) const {
    auto* surface = static_cast<SDL_Surface*>(surface_);
    if (!surface || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    Uint8 r, g, b, a;
    SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace eng
