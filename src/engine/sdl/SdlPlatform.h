#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/GameInfo.h"
#include "engine/Platform.h"
#include "engine/RedrawGate.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshotWriter.h"
#include "engine/sdl/SoftwareWindow.h"

namespace eng {

// A resizable SDL window: its events feed the input, frames are paced to the target rate by
// sleeping, and the tree is drawn, only when the frame differs from the one on screen or the
// window lost it, with SDL's accelerated renderer or, on a machine without a GPU (see
// RendererChoice), the game's own software renderer. Sound goes through the mixer when an
// audio device opens, and is silent otherwise.
class SdlPlatform final : public Platform {
public:
    // A window of the given size (shrunk to fit the desktop) titled after the game. Throws
    // std::invalid_argument for a size that is not positive, std::runtime_error when no
    // window can be opened.
    SdlPlatform(Vec2 size, const GameInfo& game);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool PollEvents(Input& input) override;
    float PaceFrame(float targetFrameTime) override;
    void Present(const Node& root) override;
    void Prewarm(const Node& node) override;
    Vec2 ScreenSize() const override { return screenSize_; }
    Audio& GetAudio() override { return *audio_; }
    void SetTextInput(bool on) override;
    bool Screenshot(const Node& root, const std::string& file) override;
    bool Headless() const override { return false; }
    bool Fullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override;
    Vec2 WindowSize() const override { return windowedSize_; }
    void SetWindowSize(Vec2 size) override;

private:
    // SDL's renderer on the window (accelerated if it can); throws when none can be made.
    void CreateAccelerated();
    void HandleKey(const SDL_KeyboardEvent& key, Input& input);
    void Invalidate();
    void RefreshScreenSize();
    void TrackWindowedSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::shared_ptr<FontSet> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<RedrawGate> redraw_;
    std::unique_ptr<SoftwareWindow> software_;  // instead of sdlRenderer_, renderer_ and redraw_
    SdlScreenshotWriter screenshots_;
    std::unique_ptr<Audio> audio_;
    Vec2 screenSize_;
    Vec2 windowedSize_;
    bool fullscreen_ = false;
    bool textInput_ = false;
    bool composing_ = false;  // an IME composition is open: its keys are not ours
    uint64_t lastFrame_ = 0;  // performance counter at the start of the previous frame
    uint64_t deadline_ = 0;   // when the next frame should start
};

}  // namespace eng
