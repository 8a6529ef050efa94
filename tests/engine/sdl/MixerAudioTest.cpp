/*
 * Drives the SDL mixer audio through its public calls: load a clip, give it to a channel, play,
 * then watch IsPlaying. Playback runs in real time, so the tests wait with a limit or sleep for a
 * few clip lengths. Where no device opens they are skipped, except the last, which demands working
 * audio either way. The clips are generated into a scratch directory, short WAV files for plain
 * playback and long Ogg files for streaming.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ScratchDir.h"
#include "engine/SoundFiles.h"
#include "engine/sdl/MixerAudio.h"

namespace {

using eng::AudioChannel;
using namespace std::chrono_literals;

// The mixer if a device opens here (SDL_AUDIODRIVER=dummy usually gives one), else null.
std::unique_ptr<eng::MixerAudio> OpenMixer() {
    // The final 0 keeps a driver already set in the environment, so a run can still choose a real
    // device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return eng::MixerAudio::Open();
}

// Runs the shared clip checks against the mixer, so that both kinds of audio agree on what a file
// contains.
TEST(MixerAudioTest, ClipsReadAsTheSilentAudioReadsThem) {
    auto audio = OpenMixer();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    ExpectClipsReadAsMade(*audio);
}

// Checks the condition every 5 ms until it holds or the limit is reached.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return done();
}

// Mute and volume differ from the defaults on purpose of the check: a muted channel must still
// report that it plays.
TEST(MixerAudioTest, ChannelsPlayLoopAndStop) {
    auto audio = OpenMixer();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    ScratchDir dir;
    // 2205 frames at 22050 per second last 0.1 s.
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

    // The first channel is used again after its single run. 300 ms is three lengths of the clip,
    // so only a looping one is still playing by then.
    AudioChannel& looping = *channels.front();
    looping.SetLoop(true);
    looping.Play();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
}

// There is one stream for long clips, and the channel that played last owns it. Playing the second
// clip ends the first even though that one loops, and a Stop from the former owner must not
// silence the new one.
TEST(MixerAudioTest, LongOggClipsStreamOneAtATime) {
    auto audio = OpenMixer();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    ScratchDir dir;
    // 8000 samples per second times 12 makes a clip of 12 s, the length checked below.
    WriteFile(dir.File("a.ogg"), Ogg(8000, 8000 * 12));
    WriteFile(dir.File("b.ogg"), Ogg(8000, 8000 * 11));
    const auto first = audio->LoadClip(dir.File("a.ogg"));
    const auto second = audio->LoadClip(dir.File("b.ogg"));
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->Length(), 12, 0.01);
    EXPECT_NEAR(second->Length(), 11, 0.01);

    auto music = audio->CreateChannel();
    auto other = audio->CreateChannel();
    music->SetClip(first);
    music->SetLoop(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    other->SetClip(second);
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_FALSE(music->IsPlaying()) << "the stream was taken over";
    music->Stop();
    EXPECT_TRUE(other->IsPlaying()) << "stopping a channel that lost the stream leaves it alone";
    other->Stop();
    EXPECT_FALSE(other->IsPlaying());
}

// Clips decode in the background in the order they were loaded: one played sooner is decoded
// by its Play, and clips or the audio itself may go while the decoding runs.
TEST(MixerAudioTest, ClipsPlayBeforeTheirTurnToDecode) {
    auto audio = OpenMixer();
    if (!audio) GTEST_SKIP() << "no audio device opens here";
    ScratchDir dir;
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    for (int i = 0; i < 24; ++i) {
        const std::string file = dir.File("clip" + std::to_string(i) + ".wav");
        WriteFile(file, Wav(11025, 2, 16, 11025 * 2));
        clips.push_back(audio->LoadClip(file));
        ASSERT_TRUE(clips.back());
    }
    auto channel = audio->CreateChannel();
    // The last clip loaded is the last in line for decoding, so Play right after loading has to
    // decode it itself.
    channel->SetClip(clips.back());
    channel->Play();
    EXPECT_TRUE(channel->IsPlaying());
    // Drops every other clip, starting with the first, while decoding may still be under way. The
    // one being played has index 23 and stays.
    for (size_t i = 0; i < clips.size(); i += 2) clips[i].reset();
    audio.reset();
    EXPECT_TRUE(channel->IsPlaying()) << "the channel keeps the mixer open";
}

// No device can open under a driver that does not exist, so the second round gets the silent
// audio. Its channels must load and play just as the mixer's do, which lets callers go without a
// null check.
TEST(MixerAudioTest, OpenOrSilentAlwaysGivesWorkingAudio) {
    ScratchDir dir;
    WriteFile(dir.File("a.wav"), Wav(8000, 1, 16, 800));
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        auto audio = eng::MixerAudio::OpenOrSilent();
        ASSERT_TRUE(audio);
        auto channel = audio->CreateChannel();
        channel->SetClip(audio->LoadClip(dir.File("a.wav")));
        ASSERT_TRUE(channel->Clip());
        channel->Play();
        EXPECT_TRUE(channel->IsPlaying());
    }
}

}  // namespace
