#pragma once

#include <string>

namespace eng {

// Which renderer draws the window. Without a GPU, the system's GL is itself a software
// rasteriser (loading and compiling it costs more than our 2D needs), so the game's own
// software renderer draws into the window's surface instead.
class RendererChoice {
public:
    enum class Kind {
        Accelerated,  // SDL's pick (GL, or the driver SDL_RENDER_DRIVER names), else SDL's software one
        Software,     // the game's software renderer, copied onto the window's surface
    };

    // What the choice depends on.
    struct Facts {
        std::string forced;         // FUWARIN_RENDERER: "gl" or "software"; anything else is ignored
        bool sdlDriverSet = false;  // SDL_RENDER_DRIVER names a driver: SDL's choice is asked for
        bool gpuPresent = false;    // a GPU device node exists
    };

    static Kind Choose(const Facts& facts);
    // The facts of this process and machine.
    static Facts Current();
};

}  // namespace eng
