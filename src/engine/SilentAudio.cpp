/*
 * Measures how long a sound file plays and lets channels act busy for that time without producing
 * sound. LoadClip measures the file once and keeps only its path and length in the clip. A channel
 * notes the clock's reading when play begins and, when asked, compares the time passed with the
 * clip's length, so nothing has to be updated per channel. The clock is shared by all channels of
 * one SilentAudio and stands still between calls to Advance.
 */
#include "engine/SilentAudio.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

uint32_t LittleEndian(const char* bytes, int count) {
    uint32_t value = 0;
    // Starts at the last byte, the most significant one: 0x44 0xAC gives 0xAC44, or 44100. The
    // cast to unsigned char keeps bytes above 0x7F from spreading their sign bit over the value.
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The parts of a WAV file's format chunk its length depends on.
struct WavFormat {
    uint32_t encoding = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t blockAlign = 0;
    uint32_t bits = 0;
};

constexpr uint32_t kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;

std::optional<WavFormat> ReadFormat(const std::string& chunk) {
    // The fields read below reach up to byte 16, so a shorter chunk cannot describe a format.
    if (chunk.size() < 16) return std::nullopt;
    WavFormat format{LittleEndian(&chunk[0], 2), LittleEndian(&chunk[2], 2), LittleEndian(&chunk[4], 4),
                     LittleEndian(&chunk[12], 2), LittleEndian(&chunk[14], 2)};
    // An extensible header names its encoding in the first bytes of its sub-format.
    if (format.encoding == kExtensible && chunk.size() >= 26) format.encoding = LittleEndian(&chunk[24], 2);
    return format;
}

// The encodings the mixer decodes without a codec of its own, with the sample sizes it takes.
bool Decodable(const WavFormat& f) {
    const bool sizeFits = (f.encoding == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)) ||
                          (f.encoding == kFloat && f.bits == 32) ||
                          ((f.encoding == kALaw || f.encoding == kMuLaw) && f.bits == 8);
    // One sample frame must have room for a sample of each channel: 16-bit stereo needs 4 bytes.
    // As bits is at least 8 here, this also rules out a zero blockAlign, by which WavLength
    // divides.
    return sizeFits && f.channels > 0 && f.rate > 0 && f.blockAlign >= f.channels * f.bits / 8;
}

// Whole sample frames of the data chunk (as much of it as the file holds) over the rate.
std::optional<double> WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> riff{};
    // The caller has already matched "RIFF", so only the form type at byte 8 is checked.
    if (!in.read(riff.data(), riff.size()) || std::memcmp(&riff[8], "WAVE", 4) != 0) return std::nullopt;
    std::optional<WavFormat> format;
    std::array<char, 8> header{};
    while (in.read(header.data(), header.size())) {
        const uint32_t size = LittleEndian(&header[4], 4);
        if (std::memcmp(header.data(), "data", 4) == 0) {
            // The format chunk has to come before the data; without it the bytes cannot be turned
            // into time.
            if (!format || !Decodable(*format)) return std::nullopt;
            const std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto held = static_cast<uint64_t>(std::max<std::streamoff>(0, in.tellg() - start));
            // The declared size counts only as far as the file goes. At 4 bytes a frame and a rate
            // of 44100, 176400 bytes make 44100 frames, or 1 second; if just half of them are
            // there, the result is 0.5. The division drops an incomplete last frame.
            const uint64_t frames = std::min<uint64_t>(size, held) / format->blockAlign;
            return static_cast<double>(frames) / format->rate;
        }
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            // At most 64 bytes are read whatever size the header claims, which covers the fields
            // ReadFormat uses; the seek below skips the rest.
            std::string chunk(std::min<uint32_t>(size, 64), '\0');
            if (!in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) return std::nullopt;
            format = ReadFormat(chunk);
            in.seekg(size - chunk.size(), std::ios::cur);
        } else {
            in.seekg(size, std::ios::cur);
        }
        in.seekg(size & 1, std::ios::cur);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<double> VorbisLength(const std::string& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return std::nullopt;
    // Link -1 asks for the total over the whole file. A negative result is an error code, looked
    // at only after ov_clear so that both ways out release the file.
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
        // Setting the same clip again does not interrupt it. Any other clip, or null, stops play
        // first, so playing_ is true only while there is a clip; IsPlaying relies on this when it
        // asks for the length.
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
        // Playing again while busy starts over from the beginning.
        startedAt_ = *clock_;
    }
    void Stop() override { playing_ = false; }
    // A clip of 1.5 seconds started at 2.0 is busy until the clock reaches 3.5; a looping one
    // until Stop or a new Play without the loop flag.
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

// Picks the reader by the file's first four bytes, not by its extension. A file that is shorter,
// or starts otherwise, has no length, and LoadClip then returns null.
std::optional<double> SilentAudio::MeasureLength(const std::string& file) {
    std::array<char, 4> magic{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(magic.data(), magic.size())) return std::nullopt;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return WavLength(file);
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return VorbisLength(file);
    return std::nullopt;
}

// The channel shares ownership of the clock, so it can outlive this object.
std::unique_ptr<AudioChannel> SilentAudio::CreateChannel() { return std::make_unique<SilentChannel>(clock_); }

std::shared_ptr<AudioClip> SilentAudio::LoadClip(const std::string& file) {
    const auto length = MeasureLength(file);
    if (!length) return nullptr;
    return std::make_shared<SilentClip>(file, static_cast<float>(*length));
}

}  // namespace eng
