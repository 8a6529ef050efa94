#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Audio.h"

namespace eng {

// Sound without a device: a channel plays for its clip's real length on a clock that
// Advance() moves, so headless runs see the same busy channels as a window.
class SilentAudio final : public Audio {
public:
    SilentAudio() : clock_(std::make_shared<double>(0.0)) {}

    std::unique_ptr<AudioChannel> CreateChannel() override;
    std::shared_ptr<AudioClip> LoadClip(const std::string& file) override;
    void Advance(float unscaledDelta) override { *clock_ += unscaledDelta; }

    // Seconds of sound in a WAV or Ogg Vorbis file, read without an audio device.
    static std::optional<double> MeasureLength(const std::string& file);

private:
    std::shared_ptr<double> clock_;  // seconds advanced so far, shared with the channels
};

}  // namespace eng
