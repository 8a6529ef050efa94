/*
 * Gathers the inputs to the renderer decision in Current and ranks them in Choose, which reads
 * nothing but its argument. An explicit override wins, then a driver named to SDL, and the device
 * probe decides only when neither is given.
 */
#include "engine/sdl/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr const char* kForceVariable = "FUWARIN_RENDERER";

// A render node of the kernel's DRM, or NVIDIA's own driver.
bool GpuPresent() {
#if defined(__linux__)
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists("/dev/nvidia0", error) || fs::exists("/dev/nvidiactl", error)) return true;
    // With the error_code overloads a missing or unreadable directory sets error and ends the
    // loop, so it counts as no GPU instead of throwing.
    for (fs::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
#else
    return true;  // elsewhere the system's GL is the GPU's
#endif
}

}  // namespace

RendererChoice::Kind RendererChoice::Choose(const Facts& facts) {
    if (facts.forced == "gl") return Kind::Accelerated;
    if (facts.forced == "software") return Kind::Software;
    // With forced empty, a named driver and no GPU, this still gives Accelerated.
    if (facts.sdlDriverSet) return Kind::Accelerated;
    return facts.gpuPresent ? Kind::Accelerated : Kind::Software;
}

RendererChoice::Facts RendererChoice::Current() {
    Facts facts;
    if (const char* forced = std::getenv(kForceVariable)) {
        facts.forced = forced;
        // An unknown value stays in forced but matches neither test in Choose, so the later facts
        // decide.
        if (facts.forced != "gl" && facts.forced != "software") {
            Log::Warning(std::string(kForceVariable) + " is \"gl\" or \"software\"; \"" + facts.forced +
                         "\" is ignored");
        }
    }
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.sdlDriverSet = driver != nullptr && driver[0] != '\0';
    facts.gpuPresent = GpuPresent();
    return facts;
}

}  // namespace eng
