#pragma once

#include <memory>
#include <string>

namespace eng {

// A loaded sound. Its length is known in both backends, so a silent run times it exactly.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    virtual float Length() const = 0;  // seconds
    const std::string& Path() const { return path_; }

protected:
    std::string path_;
};

// One playback channel: clip, loop, volume (0..1), mute, play, stop, is-playing.
// A muted channel still plays (and so stays busy); loop takes effect at the next Play().
class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    // A different clip stops what the channel was playing.
    virtual void SetClip(std::shared_ptr<AudioClip> clip) = 0;
    virtual const std::shared_ptr<AudioClip>& Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetMute(bool mute) = 0;
    // Plays the clip from its start; nothing without a clip.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// The audio device: SDL_mixer in a window (MixerAudio), a silent one that keeps time in
// headless runs (SilentAudio).
class Audio {
public:
    virtual ~Audio() = default;
    virtual std::unique_ptr<AudioChannel> CreateChannel() = 0;
    // A WAV or Ogg Vorbis file; null if absent or unreadable.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& file) = 0;
    // Called once a frame with the real frame time (the silent backend's clock).
    virtual void Advance(float /*unscaledDelta*/) {}
};

}  // namespace eng
