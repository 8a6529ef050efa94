/*
 * Runs the sound player against fake channels that record what is done to them instead of making
 * sound. The fixture installs the player under the app's root, swaps every channel for a fake,
 * fills the clip lists and only then runs a frame, so the player's first frame already works on
 * the fakes. The tests call the player and read the fakes' public fields. The last two tests build
 * their own app: one loads a scene twice to see that a single player survives, the other asks for
 * a player when none was installed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "support/TestApp.h"

namespace {

class FakeClip : public eng::AudioClip {
public:
    float Length() const override { return 1; }
};

// A channel that plays until stopped and remembers what was done to it.
class FakeChannel : public eng::AudioChannel {
public:
    // Setting the clip already held leaves playback running. A different clip, null included, ends
    // playback, and the channel stays silent until the next Play.
    void SetClip(std::shared_ptr<eng::AudioClip> c) override {
        if (c == clip) return;
        playing = false;
        clip = std::move(c);
    }
    const std::shared_ptr<eng::AudioClip>& Clip() const override { return clip; }
    void SetLoop(bool l) override { loop = l; }
    void SetVolume(float v) override { volume = v; }
    void SetMute(bool m) override { mute = m; }
    // Without a clip nothing starts and nothing is counted. A call while already playing does
    // count, so a needless restart shows up in plays.
    void Play() override {
        if (!clip) return;
        playing = true;
        ++plays;
    }
    // The clip stays in place, so a null clip after a stop shows that the player cleared it
    // itself.
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }

    std::shared_ptr<eng::AudioClip> clip;
    bool loop = false, playing = false, mute = false;
    float volume = 1;
    int plays = 0;
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundManager::Install(app.root());
        sound = SoundManager::Instance();
        // A fatal failure here ends SetUp and keeps the test body from running with a null player.
        ASSERT_NE(sound, nullptr);
        music = Fake(sound->BGMsource);
        for (auto* group : {&sound->SystemSEsources, &sound->BattleSEsources, &sound->LongSEsources}) {
            for (auto& channel : *group) Fake(channel);
        }
        sound->BGM = {clipA, clipB};
        sound->SystemSE = {clipA, clipB};
        sound->BattleSE = {clipA};
        // The null at index 1 gives a case where the index is in range but there is nothing to
        // play.
        sound->LongSE = {clipA, nullptr, clipB};
        app.Frames(1);  // Start applies the saved volumes
    }

    // Destroys the channel the slot held and puts a fake there. The slot owns the fake, so the
    // returned pointer is valid only until the slot is assigned again.
    FakeChannel* Fake(std::unique_ptr<eng::AudioChannel>& slot) {
        auto fake = std::make_unique<FakeChannel>();
        FakeChannel* raw = fake.get();
        slot = std::move(fake);
        return raw;
    }
    // The cast is unchecked and holds only because SetUp has replaced the channels of all groups
    // with fakes.
    static FakeChannel* As(const std::unique_ptr<eng::AudioChannel>& channel) {
        return static_cast<FakeChannel*>(channel.get());
    }
    int Playing(const std::vector<std::unique_ptr<eng::AudioChannel>>& group) const {
        int n = 0;
        for (const auto& channel : group) n += channel->IsPlaying() ? 1 : 0;
        return n;
    }

    TestApp app;
    SoundManager* sound = nullptr;
    FakeChannel* music = nullptr;
    std::shared_ptr<eng::AudioClip> clipA = std::make_shared<FakeClip>();
    std::shared_ptr<eng::AudioClip> clipB = std::make_shared<FakeClip>();
};

TEST_F(SoundManagerTest, MusicKeepsPlayingTheSameTrackAndRestartsAfterStop) {
    sound->PlayBGM(0);
    // The track is already playing, so the start count has to stay at 1.
    sound->PlayBGM(0);
    EXPECT_EQ(music->plays, 1);
    EXPECT_TRUE(music->playing);
    sound->PlayBGM(1);
    EXPECT_EQ(music->clip, clipB);
    EXPECT_EQ(music->plays, 2);
    sound->StopBGM();
    EXPECT_FALSE(music->playing);
    EXPECT_EQ(music->clip, nullptr);
    // StopBGM dropped the clip, so the same index counts as a new track and starts a third time.
    sound->PlayBGM(1);
    EXPECT_EQ(music->plays, 3);
}

TEST_F(SoundManagerTest, BadIndicesAndMissingClipsAreIgnored) {
    // One below the range, one just past the two-entry list, and one far outside.
    for (int index : {-1, 2, 99}) sound->PlayBGM(index);
    EXPECT_EQ(music->plays, 0);
    sound->PlayLongSE(1);  // an index without a clip
    sound->PlayLongSE(3);
    sound->PlaySystemSE(-5);
    EXPECT_EQ(Playing(sound->LongSEsources) + Playing(sound->SystemSEsources), 0);
}

TEST_F(SoundManagerTest, FullEffectGroupDropsTheSoundEvenWhenMuted) {
    // Effects at 0 are muted, not stopped, so a muted sound still occupies its channel.
    sound->SetVolume(5, 0);
    for (int i = 0; i < SoundManager::kSystemChannels; ++i) sound->PlaySystemSE(i % 2);
    EXPECT_EQ(Playing(sound->SystemSEsources), SoundManager::kSystemChannels);
    for (const auto& channel : sound->SystemSEsources) EXPECT_TRUE(As(channel)->mute);
    // The number of playing channels would stay the same if a new sound replaced an old one, so
    // the starts are summed before and after the call.
    int playsBefore = 0;
    for (const auto& channel : sound->SystemSEsources) playsBefore += As(channel)->plays;
    sound->PlaySystemSE(0);
    int playsAfter = 0;
    for (const auto& channel : sound->SystemSEsources) playsAfter += As(channel)->plays;
    EXPECT_EQ(playsAfter, playsBefore);

    // A finished channel is taken again, the first free one in channel order.
    As(sound->SystemSEsources[3])->Stop();
    // Channel 7 is freed as well, so that a search from the far end would be noticed.
    As(sound->SystemSEsources[7])->Stop();
    sound->PlaySystemSE(1);
    EXPECT_EQ(As(sound->SystemSEsources[3])->clip, clipB);
    EXPECT_FALSE(sound->SystemSEsources[7]->IsPlaying());

    sound->StopSystemSE();
    EXPECT_EQ(Playing(sound->SystemSEsources), 0);
    for (const auto& channel : sound->SystemSEsources) EXPECT_EQ(channel->Clip(), nullptr);
}

TEST_F(SoundManagerTest, OneBattleHitPerGap) {
    sound->PlayBattleSE(0);
    sound->PlayBattleSE(0);
    EXPECT_EQ(Playing(sound->BattleSEsources), 1);
    EXPECT_TRUE(sound->nowSE);
    // The gap outlasts one frame of about 0.028 s and is over after the second, at about 0.056 s.
    app.Frames(1);  // 1/36 s is still inside the gap
    sound->PlayBattleSE(0);
    EXPECT_EQ(Playing(sound->BattleSEsources), 1);
    app.Frames(1);
    EXPECT_FALSE(sound->nowSE);
    sound->PlayBattleSE(0);
    EXPECT_EQ(Playing(sound->BattleSEsources), 2);

    // Six at a time at most: a hit while all six sound is dropped and opens no gap.
    for (int i = 0; i < 8; ++i) {
        // Two frames close the gap of the previous hit, leaving the channel count as the only
        // limit. Two channels are already busy, so four of the eight hits fill the group and the
        // other four are dropped.
        app.Frames(2);
        sound->PlayBattleSE(0);
    }
    EXPECT_EQ(Playing(sound->BattleSEsources), SoundManager::kBattleChannels);
    app.Frames(2);
    sound->PlayBattleSE(0);
    EXPECT_FALSE(sound->nowSE);
}

TEST_F(SoundManagerTest, VolumesMapToChannels) {
    struct Case {
        int bgm, se;
        bool musicMuted;
        float musicVolume;
        bool effectsMuted;
        float effectsVolume;
    };
    // A setting of 0 to 10 becomes tenths of full volume, and 0 mutes. The rows depend on their
    // order because they share one player: the third finds music at 1.0 from the second row's 10,
    // and the fourth finds effects at 1.0 from the third row's 10.
    const Case cases[] = {
        {5, 5, false, 0.5f, false, 0.5f},
        {10, 1, false, 1.0f, false, 0.1f},
        {0, 10, true, 1.0f, false, 1.0f},  // a muted channel keeps its last volume
        {3, 0, false, 0.3f, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bgm << "/" << c.se);
        sound->SetVolume(c.bgm, c.se);
        EXPECT_EQ(music->mute, c.musicMuted);
        EXPECT_FLOAT_EQ(music->volume, c.musicVolume);
        for (auto* group : {&sound->SystemSEsources, &sound->BattleSEsources, &sound->LongSEsources}) {
            for (const auto& channel : *group) {
                EXPECT_EQ(As(channel)->mute, c.effectsMuted);
                EXPECT_FLOAT_EQ(As(channel)->volume, c.effectsVolume);
            }
        }
    }
}

TEST(SoundManagerInstanceTest, TheFirstPlayerStaysAcrossScenesAndASecondRemovesItself) {
    TestApp app;
    SoundManager* first = nullptr;
    // This runs on each load of the scene, so Install is called twice, while first keeps the
    // player of the first load for the comparison.
    app.app().scenes->Register("A", [&](eng::Node& scene) {
        SoundManager::Install(scene);
        if (!first) first = SoundManager::Instance();
    });
    app.app().scenes->LoadScene("A");
    app.Frames(1);
    ASSERT_NE(first, nullptr);
    // The player hangs on the app's root and not on the scene, so replacing the scene does not
    // take it along.
    EXPECT_EQ(first->Parent(), &app.root());
    app.app().scenes->LoadScene("A");
    app.Frames(2);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(app.app().scenes->SceneRoot()->FindDescendant("SoundManager"), nullptr);
    EXPECT_EQ(first->SystemSEsources.size(), static_cast<size_t>(SoundManager::kSystemChannels));
}

TEST(SoundManagerInstanceTest, AMissingPlayerIsReported) {
    TestApp app;
    std::vector<std::string> lines;
    // The sink refers to the local list, so the previous sink must be put back before the test
    // returns. Each line is copied into a string because the view need not outlive the call.
    auto previous = eng::Log::SetSink([&](eng::Log::Level, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    eng::Log::SetSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"SoundManager Instance Error"});
}

}  // namespace
