#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/ScreenshotWriter.h"

namespace eng {

// No window and no events: fixed frames as fast as the CPU allows, silent audio that keeps
// time, and screenshots by the writer it was given (none without one).
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Vec2 size, std::unique_ptr<ScreenshotWriter> screenshots = {});

    bool PollEvents(Input&) override { return true; }
    float PaceFrame(float targetFrameTime) override { return targetFrameTime; }
    void Present(const Node&) override {}
    Vec2 ScreenSize() const override { return size_; }
    Audio& GetAudio() override { return *audio_; }
    void SetTextInput(bool) override {}
    bool Screenshot(const Node& root, const std::string& file) override;
    bool Headless() const override { return true; }
    bool Fullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }
    Vec2 WindowSize() const override { return size_; }
    // The screen takes the new size from the next frame, as a resized window would.
    void SetWindowSize(Vec2 size) override { size_ = size; }

private:
    Vec2 size_;
    bool fullscreen_ = false;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<ScreenshotWriter> screenshots_;
};

}  // namespace eng
