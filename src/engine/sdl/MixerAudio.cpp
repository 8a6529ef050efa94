/*
 * Plays clips through SDL_mixer, with short sounds decoded into chunks and long Ogg files
 * streamed. One shared Device owns the mixer, hands out channel numbers and records which channel
 * owns the single music stream. LoadClip picks the kind of clip and queues chunk decoding in the
 * background; MixerChannel::Play then sends the clip to its own channel or to the stream. Clips
 * and channels each hold the Device, so the mixer closes only after they are gone.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/SilentAudio.h"

namespace eng {

namespace {
// The game holds 22 channels (music and three effect groups); more are added on demand.
constexpr int kInitialChannels = 32;
// Sample frames mixed at a time; a larger buffer delays the start of sounds, a smaller one risks
// gaps.
constexpr int kChunkSize = 2048;
// Ogg clips longer than this (music) are streamed from the file instead of decoded up front.
constexpr double kStreamLongerThan = 10.0;
}  // namespace

class MixerAudio::Device {
public:
    // The mixer is process-wide, so every MixerAudio shares the one that is open.
    static std::shared_ptr<Device> Get() {
        // Being weak, this does not keep the mixer open: the last holder closes it, and a later
        // Get opens it anew.
        static std::weak_ptr<Device> current;
        if (auto device = current.lock()) return device;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // make_shared cannot reach the private constructor.
        auto device = std::shared_ptr<Device>(new Device());
        current = device;
        return device;
    }

    ~Device() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Reuses returned numbers first, then hands out new ones. Once all 32 are taken, the next
    // request doubles the mixer's channels to 64.
    int AcquireChannel() {
        if (!freeChannels_.empty()) {
            const int channel = freeChannels_.back();
            freeChannels_.pop_back();
            return channel;
        }
        if (nextChannel_ == allocated_) {
            allocated_ *= 2;
            Mix_AllocateChannels(allocated_);
        }
        return nextChannel_++;
    }

    void ReleaseChannel(int channel) {
        // Halted before the number goes back, so that its next owner does not start with someone
        // else's sound.
        Mix_HaltChannel(channel);
        freeChannels_.push_back(channel);
        if (streamOwner_ == channel) StopStream(channel);
    }

    // The mixer streams one clip at a time: a channel starting one takes the stream over.
    void PlayStream(int channel, Mix_Music* music, bool loop, int volume) {
        // From here the former owner's Streaming is false, and its StopStream and SetStreamVolume
        // do nothing, so it cannot disturb the new stream.
        streamOwner_ = channel;
        Mix_VolumeMusic(volume);
        Mix_PlayMusic(music, loop ? -1 : 1);
    }
    void StopStream(int channel) {
        // Without this check, stopping any channel would cut off music that another one plays.
        if (streamOwner_ != channel) return;
        Mix_HaltMusic();
        streamOwner_ = -1;
    }
    bool Streaming(int channel) const { return streamOwner_ == channel && Mix_PlayingMusic() != 0; }
    void SetStreamVolume(int channel, int volume) {
        if (streamOwner_ == channel) Mix_VolumeMusic(volume);
    }

private:
    Device() { Mix_AllocateChannels(allocated_); }

    int allocated_ = kInitialChannels;
    int nextChannel_ = 0;
    std::vector<int> freeChannels_;
    // -1 while no channel owns the stream.
    int streamOwner_ = -1;
};

namespace {

// A clip decoded into memory (a chunk) when first needed, or streamed from its file (music).
class MixerClip final : public AudioClip {
public:
    MixerClip(std::shared_ptr<MixerAudio::Device> device, const std::string& file, double length)
        : device_(std::move(device)), length_(static_cast<float>(length)) {
        path_ = file;
    }
    MixerClip(std::shared_ptr<MixerAudio::Device> device, Mix_Music* music, double length, const std::string& file)
        : device_(std::move(device)), music_(music), length_(static_cast<float>(length)) {
        path_ = file;
    }
    // The body runs before device_ is released, so the audio data is freed while the mixer is
    // still open.
    ~MixerClip() override {
        if (chunk_) Mix_FreeChunk(chunk_);
        if (music_) Mix_FreeMusic(music_);
    }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    float Length() const override { return length_; }
    // Decodes the chunk if no one has yet; one caller decodes, the others wait for it.
    Mix_Chunk* Chunk() const {
        // A failed decode also counts as done: chunk_ stays null and later calls neither retry nor
        // warn again.
        std::call_once(decoded_, [this] {
            chunk_ = Mix_LoadWAV(path_.c_str());
            if (!chunk_) Log::Warning("cannot decode the sound " + path_ + "; it stays silent: " + Mix_GetError());
        });
        return chunk_;
    }
    Mix_Music* Music() const { return music_; }

private:
    std::shared_ptr<MixerAudio::Device> device_;
    mutable std::once_flag decoded_;
    mutable Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    float length_;
};

class MixerChannel final : public AudioChannel {
public:
    // channel_ is initialised from device_, which therefore must stay declared before it.
    explicit MixerChannel(std::shared_ptr<MixerAudio::Device> device)
        : device_(std::move(device)), channel_(device_->AcquireChannel()) {
        // A reused mixer channel keeps the volume its last owner set, so it is reset here.
        ApplyVolume();
    }
    ~MixerChannel() override { device_->ReleaseChannel(channel_); }
    MixerChannel(const MixerChannel&) = delete;
    MixerChannel& operator=(const MixerChannel&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip) override {
        // Setting the same clip again leaves it playing.
        if (clip == clip_) return;
        // Takes the old clip off the mixer before its reference is dropped, which may free it.
        Stop();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<AudioClip>& Clip() const override { return clip_; }
    // Read only by Play, so a change does not affect a sound already under way.
    void SetLoop(bool loop) override { loop_ = loop; }
    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume();
    }
    void SetMute(bool mute) override {
        mute_ = mute;
        ApplyVolume();
    }
    void Play() override {
        // A clip of the silent backend has no chunk and plays nothing here.
        const auto* clip = dynamic_cast<const MixerClip*>(clip_.get());
        if (clip == nullptr) return;
        if (clip->Music()) {
            // A channel may have played the other kind of clip before; each branch silences that
            // side so the two do not sound together.
            Mix_HaltChannel(channel_);
            device_->PlayStream(channel_, clip->Music(), loop_, Volume());
        } else {
            device_->StopStream(channel_);
            // Chunk may wait here until decoding is done. The loop count means extra repeats, so 0
            // plays once, whereas the music call in PlayStream counts whole plays and takes 1.
            if (Mix_Chunk* chunk = clip->Chunk()) Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0);
        }
    }
    void Stop() override {
        Mix_HaltChannel(channel_);
        device_->StopStream(channel_);
    }
    bool IsPlaying() const override { return Mix_Playing(channel_) != 0 || device_->Streaming(channel_); }

private:
    // Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. Muting leaves volume_ alone, and unmuting
    // brings the old level back.
    int Volume() const { return mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }
    void ApplyVolume() {
        Mix_Volume(channel_, Volume());
        device_->SetStreamVolume(channel_, Volume());
    }

    std::shared_ptr<MixerAudio::Device> device_;
    int channel_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    auto device = Device::Get();
    if (!device) return nullptr;
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(device)));
}

std::unique_ptr<Audio> MixerAudio::OpenOrSilent() {
    if (auto mixer = Open()) return mixer;
    return std::make_unique<SilentAudio>();
}

std::unique_ptr<AudioChannel> MixerAudio::CreateChannel() { return std::make_unique<MixerChannel>(device_); }

// Returns null when the length cannot be measured. A chunk that fails to decode later still yields
// a clip, with its length but no sound.
std::shared_ptr<AudioClip> MixerAudio::LoadClip(const std::string& file) {
    const std::optional<double> length = SilentAudio::MeasureLength(file);
    if (!length) return nullptr;
    if (file.ends_with(".ogg") && *length > kStreamLongerThan) {
        // Opening a stream reads only the headers.
        if (Mix_Music* music = Mix_LoadMUS(file.c_str())) {
            // The name alone does not prove the content is Ogg; anything else is freed and falls
            // through to the chunk path.
            if (Mix_GetMusicType(music) == MUS_OGG) return std::make_shared<MixerClip>(device_, music, *length, file);
            Mix_FreeMusic(music);
        }
    }
    auto clip = std::make_shared<MixerClip>(device_, file, *length);
    // The weak pointer lets a clip dropped before its turn go undecoded. If Play comes first, it
    // decodes the chunk itself and this job finds the work done.
    decoder_.Post([ahead = std::weak_ptr<MixerClip>(clip)] {
        if (auto clip = ahead.lock()) clip->Chunk();
    });
    return clip;
}

}  // namespace eng
