/*
 * Checks the choice between accelerated and software drawing as a plain table, without opening a
 * window. A recognised forced value decides first, then a set SDL driver, then whether a GPU is
 * present.
 */
#include "engine/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

using eng::RendererChoice;
using Kind = RendererChoice::Kind;

// Forced values match by exact spelling: "Software" with a GPU present still gives Accelerated,
// because it is ignored and the GPU decides.
TEST(RendererChoiceTest, SoftwareOnlyWithoutAGpuOrWhenForced) {
    const struct {
        const char* forced;
        bool sdlDriverSet;
        bool gpuPresent;
        Kind expected;
    } kCases[] = {
        {"", false, true, Kind::Accelerated},
        {"", false, false, Kind::Software},
        // SDL_RENDER_DRIVER is the player's own choice, GPU or not.
        {"", true, false, Kind::Accelerated},
        {"", true, true, Kind::Accelerated},
        // Ours overrides both.
        {"gl", false, false, Kind::Accelerated},
        {"gl", true, false, Kind::Accelerated},
        {"software", false, true, Kind::Software},
        {"software", true, true, Kind::Software},
        // An unknown value is ignored.
        {"vulkan", false, false, Kind::Software},
        {"GL", false, true, Kind::Accelerated},
        {"Software", false, true, Kind::Accelerated},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.forced) + (c.sdlDriverSet ? " sdl driver" : "") + (c.gpuPresent ? " gpu" : ""));
        EXPECT_EQ(RendererChoice::Choose({c.forced, c.sdlDriverSet, c.gpuPresent}), c.expected);
    }
}

}  // namespace
