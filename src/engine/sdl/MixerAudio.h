#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/sdl/BackgroundQueue.h"

namespace eng {

// Sound through SDL_mixer: each channel owns one mixer channel, each clip one decoded chunk,
// except long Ogg clips (music), which are streamed from their file. Loading reads only a
// clip's header (its length); the chunk is decoded on a thread of the audio's own, in the
// order the clips were loaded, or at once by the first Play that needs it sooner. The mixer
// streams one clip at a time, so a channel that starts one stops the one another channel
// streamed.
class MixerAudio final : public Audio {
public:
    // Null when no audio device opens.
    static std::unique_ptr<MixerAudio> Open();
    // The mixer, or silent audio that keeps time when no device opens.
    static std::unique_ptr<Audio> OpenOrSilent();

    std::unique_ptr<AudioChannel> CreateChannel() override;
    std::shared_ptr<AudioClip> LoadClip(const std::string& file) override;

    // The opened mixer, kept alive by every clip and channel that uses it.
    class Device;

private:
    explicit MixerAudio(std::shared_ptr<Device> device) : device_(std::move(device)) {}

    std::shared_ptr<Device> device_;
    BackgroundQueue decoder_;  // after the device: it stops before the device may go
};

}  // namespace eng
