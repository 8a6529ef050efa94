/*
 * Checks the story dialog and the text controller that types its lines. Time reveals a line
 * character by character; a tap during typing completes the line, a tap on a complete line starts
 * the next, and a tap on the last complete line closes the dialog and runs the callback once. Most
 * cases use a bare TestApp with handmade rows, the speaker case uses the full home scene, and the
 * last two call the controller directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/StoryMaster.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeScene.h"
#include "home/HomeUIMaster.h"
#include "home/PienTalkPanel.h"
#include "home/TextController.h"
#include "support/TestApp.h"

namespace {

// The word "none" stands for no picture, so a row made from text alone shows none.
std::shared_ptr<StoryMaster> Row(std::string talk, std::string enemy0 = "none", std::string enemy1 = "none",
                                 std::string mine = "none") {
    auto row = std::make_shared<StoryMaster>();
    row->Talk = std::move(talk);
    row->EnemyImage0 = std::move(enemy0);
    row->EnemyImage1 = std::move(enemy1);
    row->MyImage0 = std::move(mine);
    return row;
}

class PienTalkPanelTest : public ::testing::Test {
protected:
    // Opens a story of the given rows, as PanelInit does with the rows of the story table.
    void Open(std::vector<std::shared_ptr<StoryMaster>> rows) {
        // Rows and callback are in place before StartText, because that call begins typing the
        // first row.
        panel = app.root().Add<PienTalkPanel>();
        panel->storyMasterList = std::move(rows);
        panel->callback = [this] { ++followUps; };
        panel->SetActive(true);
        panel->StartText();
    }
    void Tap() { app.Tap("PienTalkPanel/talkButton"); }
    // The part of the line revealed so far, not the whole sentence.
    const std::string& Shown() const { return panel->textController.uiText->text; }

    TestApp app;
    PienTalkPanel* panel = nullptr;
    int followUps = 0;
};

TEST_F(PienTalkPanelTest, LineTypesAtTheIntervalAndATapCompletesIt) {
    const std::string line = "abcdefghijklmnopqrst";  // 20 characters: 1 s at 0.05 s each
    Open({Row(line), Row("second")});
    // Half a second is time for ten characters. The range of 8 to 11 allows for where the frame
    // boundaries fall.
    app.Seconds(0.5f);
    EXPECT_GE(Shown().size(), 8u);
    EXPECT_LE(Shown().size(), 11u);
    app.Seconds(0.56f);
    EXPECT_EQ(Shown(), line);

    // Starts the first line over, so a tap can be tried on it half typed: 0.3 s is time for about
    // 6 of the 20 characters.
    panel->textController.TextInit();
    app.Seconds(0.3f);
    EXPECT_LT(Shown().size(), line.size());
    Tap();
    EXPECT_EQ(Shown(), line);
    // The number counts lines begun, so it is 1 while the first is shown and must not move on the
    // completing tap.
    EXPECT_EQ(panel->textController.currentSentenceNum, 1);
    Tap();
    EXPECT_EQ(panel->textController.currentSentenceNum, 2);
    EXPECT_EQ(panel->textController.currentSentence, "second");
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(PienTalkPanelTest, CompleteLineWaitsForATapAndTheLastTapClosesOnce) {
    Open({Row("only line")});
    app.Seconds(3);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Shown(), "only line");
    EXPECT_EQ(followUps, 0);
    Tap();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(followUps, 1);
    // Closing a dialog that is already closed must not run the callback a second time.
    panel->SelfClose();
    EXPECT_EQ(followUps, 1);
}

TEST_F(PienTalkPanelTest, JapaneseTypesByCharacterAndFirstTapOnlyCompletes) {
    const std::string line = "ふわりんディフェンス";  // 10 characters, 30 bytes
    Open({Row(line), Row("二行目")});
    app.Frames(8);  // 0.22 s: four and a half characters' time
    // Four characters here are 12 bytes. Counting bytes would stop after one character and could
    // cut another in half.
    EXPECT_EQ(Shown(), "ふわりん");
    Tap();
    EXPECT_EQ(Shown(), line);
    // Two taps again: the first starts the second line, the next completes it.
    Tap();
    Tap();
    EXPECT_EQ(Shown(), "二行目");
    Tap();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(followUps, 1);
}

TEST_F(PienTalkPanelTest, PicturesFollowTheRow) {
    Open({Row("a", "none", "none", "none"), Row("b", "CharacterImage/chara_100", "none", "CharacterImage/chara_000")});
    EXPECT_FALSE(panel->enemyImage0->ActiveSelf());
    EXPECT_FALSE(panel->enemyImage1->ActiveSelf());
    EXPECT_FALSE(panel->myImage0->ActiveSelf());
    // One tap completes row a and one starts row b; the pictures belong to the row being shown.
    Tap();
    Tap();
    EXPECT_TRUE(panel->enemyImage0->ActiveSelf());
    EXPECT_FALSE(panel->enemyImage1->ActiveSelf());
    EXPECT_TRUE(panel->myImage0->ActiveSelf());
}

TEST(PienTalkPanelSpeakerTest, TheSpeakerIsNamedFromTheRightHandPictureInThePlayersLanguage) {
    for (int language : {10, 22}) {
        HomeScene home(language);
        PienTalkPanel& talk = *home.Ui().pienTalkPanel;
        talk.PanelInit(-1, nullptr);
        // The prologue opens with narration, then Hinoko speaks.
        EXPECT_FALSE(talk.speakerPlate->ActiveSelf());
        // A line still being typed takes two taps, one to complete it and one to leave it, so four
        // taps pass two such lines.
        for (int tap = 0; tap < 4; ++tap) ASSERT_TRUE(home.Run("tap PienTalkPanel/talkButton")) << home.error;
        EXPECT_TRUE(talk.speakerPlate->ActiveSelf());
        EXPECT_EQ(talk.speakerNameText->text, language == 22 ? "ひのこ" : "Hinoko");
        // A picture path that is no character yields an empty name.
        EXPECT_EQ(PienTalkPanel::SpeakerName("Background/map0"), "");
    }
}

TEST(TextControllerTest, UpdatesTellTheScreenWhenALineStartsAndWhenTheClosingTapComes) {
    TestApp app;  // the game clock
    using Step = TextController::Step;
    TextController text;
    text.sentences = {"ab", "cd"};
    text.TextInit();
    EXPECT_EQ(text.TextUpdate(true), Step::kTyping);  // completes the line being typed
    app.Frames(1);
    EXPECT_EQ(text.TextUpdate(false), Step::kTyping);
    // The tap that leaves a complete line reports the next sentence, by which time the count and
    // the current sentence have already moved on.
    EXPECT_EQ(text.TextUpdate(true), Step::kNextSentence);
    EXPECT_EQ(text.currentSentenceNum, 2);
    EXPECT_EQ(text.currentSentence, "cd");
    // Two characters need 0.1 s, so the line is complete by now without a tap.
    app.Seconds(0.2f);
    EXPECT_EQ(text.TextUpdate(false), Step::kTyping);  // the last line is complete: it waits
    EXPECT_EQ(text.TextUpdate(true), Step::kFinished);
}

// Lengths are counted as UTF-16 does. The kana text is 9 bytes but 3 units; the four-byte
// character counts as 2, so with a and z around it the length is 4.
TEST(TextControllerTest, CountsSixteenBitUnits) {
    struct Case {
        const char* text;
        int units;
        int prefixUnits;
        const char* prefix;
    };
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"ふわり", 3, 2, "ふわ"},
        {"a\xF0\x9F\x8D\xA1z", 4, 2, "a"},  // a character beyond the BMP is a pair: never split
        {"a\xF0\x9F\x8D\xA1z", 4, 3, "a\xF0\x9F\x8D\xA1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextController::Utf16Length(c.text), c.units) << c.text;
        // Asking for more units than the text has returns the whole text, as with 3 units of the
        // empty string.
        EXPECT_EQ(TextController::Utf16Prefix(c.text, c.prefixUnits), c.prefix) << c.text;
    }
}

}  // namespace
