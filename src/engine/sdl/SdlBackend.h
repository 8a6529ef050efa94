#pragma once

#include <memory>

#include "engine/GameInfo.h"
#include "engine/Platform.h"
#include "engine/TextFit.h"

namespace eng {

// The platforms the SDL backend gives, for programs that must not include SDL themselves.
class SdlBackend {
public:
    // A resizable window of the given size with mixer sound (silent without a device).
    static std::unique_ptr<Platform> CreateWindow(Vec2 size, const GameInfo& game);
    // The core's headless platform, with screenshots drawn by SDL's software renderer.
    static std::unique_ptr<Platform> CreateHeadless(Vec2 size, const GameInfo& game);
    // Measures text with the game's fonts as the renderers draw it, without drawing.
    static MeasureBlock TextMeasure(const GameInfo& game);
};

}  // namespace eng
