#include "engine/Audio.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/MixerAudio.h"
#include "engine/ScratchDir.h"
#include "engine/SilentAudio.h"

namespace {

using eng::Audio;
using eng::AudioChannel;
using namespace std::chrono_literals;

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A PCM WAV file of a quiet tone.
std::string Wav(int rate, int channels, int bits, int frames) {
    const int blockAlign = channels * bits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, bits, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (int i = 0; i < frames * channels; ++i) {
        const double sample = 0.1 * std::sin(i * 0.05);
        if (bits == 8) {
            PutLittleEndian(out, static_cast<uint32_t>(128 + sample * 127), 1);
        } else {
            PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(sample * 32767)), 2);
        }
    }
    return out;
}

// An Ogg Vorbis file of a quiet mono tone, encoded here so no asset is needed.
std::string Ogg(int rate, int frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_page page;
    const auto appendPage = [&] {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    while (ogg_stream_flush(&stream, &page) != 0) appendPage();

    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) buffer[0][i] = 0.1f * std::sin(i * 0.05f);
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) appendPage();
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

struct ClipCase {
    const char* name;
    std::string bytes;
    double seconds;
};

std::vector<ClipCase> ClipCases() {
    return {
        {"mono 16-bit 8 kHz", Wav(8000, 1, 16, 4000), 0.5},
        {"stereo 16-bit 22 kHz", Wav(22050, 2, 16, 5513), 5513 / 22050.0},
        {"mono 8-bit 44 kHz", Wav(44100, 1, 8, 66150), 1.5},
        {"ogg vorbis mono 22 kHz", Ogg(22050, 11025), 0.5},
    };
}

// The mixer if a device opens here (SDL_AUDIODRIVER=dummy usually gives one), else null.
std::unique_ptr<eng::MixerAudio> OpenMixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return eng::MixerAudio::Open();
}

TEST(AudioTest, ClipLengthComesFromTheFile) {
    ScratchDir dir;
    std::vector<std::unique_ptr<Audio>> backends;
    backends.push_back(Audio::CreateSilent());
    if (auto mixer = OpenMixer()) backends.push_back(std::move(mixer));
    for (const auto& c : ClipCases()) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string(c.name) + ".sound");
        WriteFile(file, c.bytes);
        for (const auto& audio : backends) {
            const auto clip = audio->LoadClip(file);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->Path(), file);
            // The mixer resamples to its own rate, which may round the last frame.
            EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
        }
    }
}

TEST(AudioTest, UnreadableFilesGiveNoClip) {
    ScratchDir dir;
    const std::string wav = Wav(8000, 1, 16, 4000);
    const struct {
        const char* name;
        std::optional<std::string> bytes;
    } kCases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not a sound", std::string(4000, 'q')},
        {"cut-off header", wav.substr(0, 20)},
        {"damaged ogg", "OggS" + std::string(500, '\0')},
    };
    std::vector<std::unique_ptr<Audio>> backends;
    backends.push_back(Audio::CreateSilent());
    if (auto mixer = OpenMixer()) backends.push_back(std::move(mixer));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(c.name);
        if (c.bytes) WriteFile(file, *c.bytes);
        for (const auto& audio : backends) EXPECT_EQ(audio->LoadClip(file), nullptr);
    }
}

TEST(AudioTest, SilentChannelPlaysForTheClipLength) {
    ScratchDir dir;
    WriteFile(dir.File("half.wav"), Wav(8000, 1, 16, 4000));
    WriteFile(dir.File("other.wav"), Wav(8000, 1, 16, 800));
    auto audio = Audio::CreateSilent();
    const auto clip = audio->LoadClip(dir.File("half.wav"));
    ASSERT_TRUE(clip);
    const auto channel = audio->CreateChannel();

    channel->Play();
    EXPECT_FALSE(channel->IsPlaying());  // nothing to play yet

    channel->SetClip(clip);
    channel->SetMute(true);  // muted sounds still take their time
    channel->Play();
    EXPECT_TRUE(channel->IsPlaying());
    audio->Advance(0.3f);
    EXPECT_TRUE(channel->IsPlaying());
    audio->Advance(0.25f);
    EXPECT_FALSE(channel->IsPlaying());

    channel->Play();  // again from the start
    audio->Advance(0.4f);
    EXPECT_TRUE(channel->IsPlaying());
    channel->SetClip(audio->LoadClip(dir.File("other.wav")));
    EXPECT_FALSE(channel->IsPlaying());

    channel->SetClip(clip);
    channel->SetLoop(true);
    channel->Play();
    for (int frame = 0; frame < 360; ++frame) audio->Advance(1.0f / 36);
    EXPECT_TRUE(channel->IsPlaying());
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    return done();
}

TEST(AudioTest, MixerChannelPlaysLoopsAndStops) {
    auto audio = OpenMixer();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    ScratchDir dir;
    WriteFile(dir.File("short.wav"), Wav(22050, 1, 16, 2205));
    const auto clip = audio->LoadClip(dir.File("short.wav"));
    ASSERT_TRUE(clip);

    // More channels than the mixer starts with, each its own.
    std::vector<std::unique_ptr<AudioChannel>> channels;
    for (int i = 0; i < 40; ++i) {
        channels.push_back(audio->CreateChannel());
        channels.back()->SetClip(clip);
        channels.back()->SetVolume(0.5f);
        channels.back()->SetMute(i % 2 == 0);
        channels.back()->Play();
    }
    for (const auto& channel : channels) EXPECT_TRUE(channel->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !channels.back()->IsPlaying(); }, 3s)) << "a 0.1 s clip never ended";

    AudioChannel& looping = *channels.front();
    looping.SetLoop(true);
    looping.Play();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
}

TEST(AudioTest, CreateMixerAlwaysGivesWorkingAudio) {
    ScratchDir dir;
    WriteFile(dir.File("a.wav"), Wav(8000, 1, 16, 800));
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        auto audio = Audio::CreateMixer();
        ASSERT_TRUE(audio);
        auto channel = audio->CreateChannel();
        channel->SetClip(audio->LoadClip(dir.File("a.wav")));
        ASSERT_TRUE(channel->Clip());
        channel->Play();
        EXPECT_TRUE(channel->IsPlaying());
    }
}

}  // namespace
