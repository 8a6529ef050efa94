#include "engine/SilentAudio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

std::optional<double> WavLength(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes) == nullptr) return std::nullopt;
    SDL_FreeWAV(buffer);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (bytesPerFrame <= 0 || spec.freq <= 0) return std::nullopt;
    return static_cast<double>(bytes) / bytesPerFrame / spec.freq;
}

std::optional<double> VorbisLength(const std::string& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return std::nullopt;
    const double seconds = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    if (seconds < 0) return std::nullopt;
    return seconds;
}

class SilentClip final : public AudioClip {
public:
    SilentClip(const std::string& file, float length) : length_(length) { path_ = file; }
    float Length() const override { return length_; }

private:
    float length_;
};

class SilentChannel final : public AudioChannel {
public:
    explicit SilentChannel(std::shared_ptr<const double> clock) : clock_(std::move(clock)) {}

    void SetClip(std::shared_ptr<AudioClip> clip) override {
        if (clip == clip_) return;
        Stop();
        clip_ = std::move(clip);
    }
    const std::shared_ptr<AudioClip>& Clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    void SetVolume(float) override {}
    void SetMute(bool) override {}
    void Play() override {
        if (!clip_) return;
        playing_ = true;
        looping_ = loop_;
        startedAt_ = *clock_;
    }
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_ && (looping_ || *clock_ - startedAt_ < clip_->Length()); }

private:
    std::shared_ptr<const double> clock_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool playing_ = false;
    bool looping_ = false;  // the loop flag as it was when play began
    double startedAt_ = 0;
};

}  // namespace

std::optional<double> SilentAudio::MeasureLength(const std::string& file) {
    std::array<char, 4> magic{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(magic.data(), magic.size())) return std::nullopt;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return WavLength(file);
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return VorbisLength(file);
    return std::nullopt;
}

std::unique_ptr<AudioChannel> SilentAudio::CreateChannel() { return std::make_unique<SilentChannel>(clock_); }

std::shared_ptr<AudioClip> SilentAudio::LoadClip(const std::string& file) {
    const auto length = MeasureLength(file);
    if (!length) return nullptr;
    return std::make_shared<SilentClip>(file, static_cast<float>(*length));
}

}  // namespace eng
