/*
 * Drives the name, settings and take-over panels inside a TestApp, through their fields and
 * through simulated taps, typing and passing seconds. A settings change goes to the sound channel
 * and to SaveData at once, but reaches the store only when the panel closes, so the tests look at
 * all three places.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/SoundManager.h"
#include "data/SaveData.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "online/NamePanel.h"
#include "online/SettingPanel.h"
#include "online/TakeOverPanel.h"
#include "support/TestApp.h"

namespace {

// The music channel's mute and volume, as the settings leave them.
class ProbeChannel : public eng::AudioChannel {
public:
    void SetClip(std::shared_ptr<eng::AudioClip> c) override { clip = std::move(c); }
    const std::shared_ptr<eng::AudioClip>& Clip() const override { return clip; }
    void SetLoop(bool) override {}
    void SetVolume(float v) override { volume = v; }
    void SetMute(bool m) override { mute = m; }
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }

    // Starts unmuted at full volume, so the changes the sliders cause can be told from the initial
    // state.
    std::shared_ptr<eng::AudioClip> clip;
    bool mute = false;
    float volume = 1;
};

TEST(SettingPanelTest, SlidersApplyAtOnceAndAreStoredOnClose) {
    TestApp app;
    SoundManager::Install(app.root());
    auto probe = std::make_unique<ProbeChannel>();
    // Ownership moves into SoundManager below; this plain pointer stays usable as long as
    // BGMsource holds the channel.
    ProbeChannel* music = probe.get();
    SoundManager::Instance()->BGMsource = std::move(probe);
    auto* panel = app.root().Add<SettingPanel>();
    // Puts a record with the starting volumes in the store, which the check after the first slider
    // move needs.
    SaveData::Instance().Save();
    panel->PanelInit();
    EXPECT_EQ(panel->bgmSlider->Value(), 5);
    EXPECT_EQ(panel->seSlider->Value(), 5);

    // Zero mutes the channel. The new value is in SaveData already, while the stored text still
    // says 5.
    panel->bgmSlider->SetValue(0);
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(SaveData::Instance().bgmVolume, 0);
    EXPECT_NE(app.Stored("SaveData").find("\"bgmVolume\":5"), std::string::npos);
    // Any step above zero has to lift the mute again, and the volume is a tenth per step: 7 gives
    // 0.7.
    panel->bgmSlider->SetValue(7);
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);

    app.Tap("SettingPanel/box/closeButton");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NE(app.Stored("SaveData").find("\"bgmVolume\":7"), std::string::npos);
}

TEST(IdentityPanelTest, TakeOverButtonsShowOnlyInJapanese) {
    // Only number 22 shows the take-over buttons; 10 and 23 must both hide them. Each language
    // gets a fresh TestApp.
    for (int language : {22, 10, 23}) {
        TestApp::Options options;
        options.language = language;
        TestApp app(options);
        auto* name = app.root().Add<NamePanel>();
        auto* settings = app.root().Add<SettingPanel>();
        name->PanelInit();
        settings->PanelInit();
        EXPECT_EQ(name->hikitugiButton->ActiveSelf(), language == 22) << language;
        EXPECT_EQ(settings->hikitugiButton->ActiveSelf(), language == 22) << language;
    }
}

TEST(IdentityPanelTest, DecideNeedsANonEmptyName) {
    TestApp app;
    auto* panel = app.root().Add<NamePanel>();
    panel->PanelInit();
    EXPECT_FALSE(panel->button->interactable);
    app.Type("NamePanel/box/inputField", "あ");
    EXPECT_TRUE(panel->button->interactable);
    // Emptying the field must disable the button again, so the check has to run on each edit and
    // not just on the first.
    app.Type("NamePanel/box/inputField", "");
    EXPECT_FALSE(panel->button->interactable);
}

TEST(IdentityPanelTest, IssueButtonWaitsFiveSecondsAndClosingCancelsTheWait) {
    TestApp app;
    auto* panel = app.root().Add<TakeOverPanel>();
    panel->PanelInit();
    // 4.9 seconds and then 0.2 more bracket the five-second limit from both sides.
    app.Seconds(4.9f);
    EXPECT_FALSE(panel->takeOverButton->interactable);
    EXPECT_TRUE(panel->reasonText->ActiveSelf());
    app.Seconds(0.2f);
    EXPECT_TRUE(panel->takeOverButton->interactable);
    EXPECT_FALSE(panel->reasonText->ActiveSelf());

    // Opening the panel again restarts the wait and disables the button that the first wait had
    // enabled.
    panel->PanelInit();
    app.Seconds(2);
    panel->SelfClose();
    // Shown again without its opening steps, as the Home start does with an issued code.
    panel->SetActive(true);
    // Two seconds before closing and four after make six, past the limit, so a wait that had
    // survived SelfClose() would have enabled the button by now.
    app.Seconds(4);
    EXPECT_FALSE(panel->takeOverButton->interactable);
}

}  // namespace
