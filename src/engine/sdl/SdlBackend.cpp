/*
 * Builds the SDL window platform, the headless one and a text measurer behind engine types, each
 * call making its own objects from the game's info.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlScreenshotWriter.h"

namespace eng {

std::unique_ptr<Platform> SdlBackend::CreateWindow(Vec2 size, const GameInfo& game) {
    return std::make_unique<SdlPlatform>(size, game);
}

std::unique_ptr<Platform> SdlBackend::CreateHeadless(Vec2 size, const GameInfo& game) {
    auto fonts = std::make_shared<FontSet>(game.fontVariable);
    return Platform::CreateHeadless(size, std::make_unique<SdlScreenshotWriter>(std::move(fonts)));
}

MeasureBlock SdlBackend::TextMeasure(const GameInfo& game) {
    auto fonts = std::make_shared<FontSet>(game.fontVariable);
    // The closure shares ownership of the fonts, so they live as long as any copy of it.
    return [fonts](std::string_view utf8, float fontSize, float wrapWidth) {
        return fonts->Measure(utf8, fontSize, wrapWidth);
    };
}

}  // namespace eng
