/*
 * Checks that the silent backend keeps time as a real one would: playing state depends on clip
 * length and on Advance, with no sound made.
 */
#include <gtest/gtest.h>

#include "engine/ScratchDir.h"
#include "engine/SilentAudio.h"
#include "engine/SoundFiles.h"

namespace {

TEST(AudioTest, SilentClipsTakeTheirLengthFromTheFile) {
    eng::SilentAudio audio;
    ExpectClipsReadAsMade(audio);
}

TEST(AudioTest, SilentChannelPlaysForTheClipLength) {
    ScratchDir dir;
    // 4000 samples at 8000 Hz last 0.5 s; the other clip lasts 0.1 s.
    WriteFile(dir.File("half.wav"), Wav(8000, 1, 16, 4000));
    WriteFile(dir.File("other.wav"), Wav(8000, 1, 16, 800));
    eng::SilentAudio audio;
    const auto clip = audio.LoadClip(dir.File("half.wav"));
    ASSERT_TRUE(clip);
    const auto channel = audio.CreateChannel();

    channel->Play();
    EXPECT_FALSE(channel->IsPlaying());  // nothing to play yet

    channel->SetClip(clip);
    channel->SetMute(true);  // muted sounds still take their time
    channel->Play();
    EXPECT_TRUE(channel->IsPlaying());
    audio.Advance(0.3f);
    EXPECT_TRUE(channel->IsPlaying());
    // 0.55 s in all, past the end.
    audio.Advance(0.25f);
    EXPECT_FALSE(channel->IsPlaying());

    channel->Play();  // again from the start
    // Without the rewind this would continue from the end.
    audio.Advance(0.4f);
    EXPECT_TRUE(channel->IsPlaying());
    // Changing the clip stops a channel that was still playing.
    channel->SetClip(audio.LoadClip(dir.File("other.wav")));
    EXPECT_FALSE(channel->IsPlaying());

    channel->SetClip(clip);
    channel->SetLoop(true);
    channel->Play();
    // Ten seconds, twenty times the clip.
    for (int frame = 0; frame < 360; ++frame) audio.Advance(1.0f / 36);
    EXPECT_TRUE(channel->IsPlaying());
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
}

}  // namespace
