/*
 * Plays the gacha page of the Home scene from choosing a group to closing the result, once in
 * English and once in Japanese for the main suite. The fixture builds a scene from a prepared save
 * and offers helpers that open a group, draw, wait for the boxes and compare two records. A draw
 * is charged and stored at the press, while the reveal only runs on simulated time afterwards. The
 * tests therefore read storage right after the tap, but must advance the clock before they look at
 * boxes, sounds or the end button.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/SoundManager.h"
#include "data/CharacterTable.h"
#include "data/LogCapture.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/CharacterDiscPanel.h"
#include "home/ContentParentSize.h"
#include "home/GatyaHistory.h"
#include "home/GatyaIchiranContent.h"
#include "home/GatyaOpenPanel.h"
#include "home/GatyaPanel.h"
#include "home/GatyaResultContent.h"
#include "home/HomeScene.h"
#include "home/WarpEffectPanel.h"

namespace {

// The shipped groups: 0 a gold single draw for 100, 1 ten gold draws for 900, 3 ten crystal
// draws for 450.
constexpr int kGoldSingle = 0;
constexpr int kGoldTen = 1;
constexpr int kCrystalTen = 3;
// From the press: the warp opens the result, the first box drops after 1.5 s, then one every
// 0.25 s.
constexpr float kResultOpens = WarpEffectPanel::kResultOpenTime;
// Box i is in by kFirstBox + i × kBoxInterval, counted from the press.
constexpr float kFirstBox = kResultOpens + GatyaOpenPanel::kFirstBoxWait + GatyaOpenPanel::kBoxInterval;

// A null clip gives false at once; otherwise it could match a channel that has no clip either.
bool Playing(const std::vector<std::unique_ptr<eng::AudioChannel>>& channels,
             const std::shared_ptr<eng::AudioClip>& clip) {
    for (const auto& channel : channels) {
        if (clip && channel->Clip() == clip && channel->IsPlaying()) return true;
    }
    return false;
}

// The parameter is the language number: 22 is Japanese and 10 English. A derived fixture can pass
// its own save preparation; the default leaves enough for one ten-draw of either currency, 1000
// gold and 500 crystal.
class GatyaPanelTest : public ::testing::TestWithParam<int> {
protected:
    explicit GatyaPanelTest(HomeScene::Prepare prepare =
                                [](SaveData& save) {
                                    save.gold = 1000;
                                    save.crystal = 500;
                                })
        : home(GetParam(), prepare) {}

    bool Japanese() const { return GetParam() == 22; }
    GatyaOpenPanel& Page() { return *home.Home().gatyaPanel->gatyaOpenPanel; }
    GatyaResultContent& Box(int i) { return *Page().gatyaResultContentList[i]; }
    eng::Button& EndButton() { return *Page().endButton; }
    SoundManager& Sound() { return *SoundManager::Instance(); }
    // Both the clip and the playing state are asked for, since a source can hold a clip without
    // playing it.
    bool MusicIs(int track) {
        return Sound().BGMsource->Clip() == Sound().BGM[track] && Sound().BGMsource->IsPlaying();
    }

    // Goes through the footer and the group list as a player would. A page left open is closed
    // first, so a test can call this again to have the page set up anew after changing the record.
    void OpenGroup(int n) {
        if (Page().ActiveSelf()) home.app->Tap("GatyaOpenPanel/box/closeButton");
        home.app->Tap("HomeFooterPanel/footerButton1");
        home.app->Tap("SelectGatyaContent" + std::to_string(n) + "/selectButton");
        home.app->Frames(1);
    }
    // Draws and waits until every box is in and the end button is up.
    void DrawAndReveal(int boxes) {
        home.app->Tap("GatyaOpenPanel/box/gatyaButton");
        // The last box is in one interval before this ends. The extra interval brings up the end
        // button, and the 0.1 s keeps the check clear of the exact moment.
        home.app->Seconds(kFirstBox + GatyaOpenPanel::kBoxInterval * static_cast<float>(boxes) + 0.1f);
    }
    // Maps a character's index to the change in its plusAmount and leaves out the unchanged ones,
    // so the result can be compared directly with a count of the drawn characters. The earlier
    // record must have at least as many characters as the later one.
    std::map<int, int> Gains(const SaveData& before, const SaveData& after) {
        std::map<int, int> gains;
        for (size_t n = 0; n < after.characterSaveDataList.size(); ++n) {
            const int gain = after.characterSaveDataList[n]->plusAmount - before.characterSaveDataList[n]->plusAmount;
            if (gain != 0) gains[static_cast<int>(n)] = gain;
        }
        return gains;
    }

    HomeScene home;
};

TEST_P(GatyaPanelTest, TheGroupPageShowsItsPoolByRarityItsRatesAndItsPrice) {
    OpenGroup(kGoldTen);
    GatyaOpenPanel& page = Page();
    EXPECT_EQ(page.gatyaNameText->text, Japanese() ? "ふわふわ招待 10連" : "Fluffy Invitation x10");
    EXPECT_EQ(page.gatyaRateText->text, "☆1=50% ☆2=30% ☆3=15% ☆4=4% ☆5=1%");
    EXPECT_EQ(page.valueText->text, "900");
    EXPECT_TRUE(page.gatyaButton->interactable);
    // Rarity 0 first, each rarity in table order, every member once.
    const auto& rows = home.Home().characterTable->All();
    std::vector<int> expected;
    for (int rarity = 0; rarity < 5; ++rarity) {
        for (const auto& row : rows) {
            const auto& groups = row->gatyaGroupList;
            // Membership is decided by the 1 in the character's own group list, not by the group's
            // position on the page.
            if (row->RareRate == rarity && std::find(groups.begin(), groups.end(), 1) != groups.end()) {
                expected.push_back(row->SaveNumber);
            }
        }
    }
    std::vector<int> shown;
    for (const auto& entry : page.contentParent->Children()) {
        for (const auto& row : rows) {
            // An entry is traced back to its row by the name it shows. An entry matching no row
            // adds nothing and leaves the list short, so a wrong name fails the comparison as
            // well.
            if (entry->FindAs<eng::Text>("nameText")->text == row->CharacterName) shown.push_back(row->SaveNumber);
        }
    }
    EXPECT_EQ(shown, expected);
    // The pool list grows to its rows.
    home.app->Seconds(0.05f);
    EXPECT_FLOAT_EQ(page.contentParent->size.y,
                    ContentParentSize::FitHeight(*page.contentParent, page.ichiranScrollView->size.y));
    // FitHeight never goes below the visible height, so the equality above could hold for a short
    // list too. This makes sure the pool really is taller than its view.
    EXPECT_GT(page.contentParent->size.y, page.ichiranScrollView->size.y);
}

TEST_P(GatyaPanelTest, TheDrawButtonIsOffWithoutEnoughOfItsCurrency) {
    // One below the price and the price itself are the two edges: 899 is too little for 900, and
    // 900 is enough.
    home.Save().gold = 899;
    OpenGroup(kGoldTen);
    EXPECT_FALSE(Page().gatyaButton->interactable);
    home.Save().gold = 900;
    OpenGroup(kGoldTen);
    EXPECT_TRUE(Page().gatyaButton->interactable);
    // The record still holds 900 gold, more than the 450 asked. The button must be off all the
    // same, because gold does not count towards a crystal price.
    home.Save().crystal = 449;
    OpenGroup(kCrystalTen);
    EXPECT_FALSE(Page().gatyaButton->interactable);
}

TEST_P(GatyaPanelTest, TheDrawIsChargedAndSavedWithItsHistoryBeforeTheReveal) {
    const SaveData before = home.Stored();
    OpenGroup(kGoldTen);
    home.app->Tap("GatyaOpenPanel/box/gatyaButton");
    // Nothing is shown yet, and everything is stored.
    EXPECT_FALSE(Page().resultParent->ActiveSelf());
    EXPECT_TRUE(Page().warpEffectPanel->ActiveSelf());
    const SaveData stored = home.Stored();
    // 1000 - 900 = 100, and the crystal stays as it was.
    EXPECT_EQ(stored.gold, 100);
    EXPECT_EQ(stored.crystal, 500);
    const auto history = GatyaHistory::FromJson(home.app->Stored(GatyaHistory::SAVE_KEY));
    ASSERT_TRUE(history);
    ASSERT_EQ(history->pulls.size(), 10u);
    std::map<int, int> drawn;
    for (int i = 0; i < 10; ++i) {
        const GatyaHistory::Pull& pull = history->pulls[9 - i];  // newest first
        // The boxes already have their characters while they are hidden. Box 0 was drawn first, so
        // it matches the oldest pull, index 9.
        EXPECT_EQ(pull.character, Box(i).characterMaster->SaveNumber) << i;
        EXPECT_EQ(pull.rareRate, Box(i).characterMaster->RareRate);
        EXPECT_EQ(pull.groupName_en, "Fluffy Invitation x10");
        ++drawn[pull.character];
    }
    // A character drawn twice must have gained two. This holds as long as nobody reaches the limit
    // of 100 copies.
    EXPECT_EQ(Gains(before, stored), drawn);
    // The record's text keeps its form: the history lives beside it.
    EXPECT_EQ(home.app->Stored("SaveData").find("pulls"), std::string::npos);
    // The warp's sound takes over from the music, which must be silent until the boxes are in.
    EXPECT_TRUE(Playing(Sound().LongSEsources, Sound().LongSE[2]));
    EXPECT_FALSE(Sound().BGMsource->IsPlaying());
}

TEST_P(GatyaPanelTest, TheDeveloperResetForgetsThePullHistory) {
    OpenGroup(kGoldSingle);
    home.app->Tap("GatyaOpenPanel/box/gatyaButton");
    ASSERT_NE(home.app->Stored(GatyaHistory::SAVE_KEY), "");
    // The handler is called directly, because the button itself is only active for a developer.
    // Both the stored text and the history in memory must go, or the next pull would write the old
    // ones back.
    home.Home().PressResetButton();
    EXPECT_EQ(home.app->Stored(GatyaHistory::SAVE_KEY), "");
    EXPECT_TRUE(GatyaHistory::Instance().pulls.empty());
}

TEST_P(GatyaPanelTest, BoxesDropInOneByOneAndOpenAllAtOnce) {
    OpenGroup(kCrystalTen);
    home.app->Tap("GatyaOpenPanel/box/gatyaButton");
    // The extra 0.1 s carries through the waits that follow, so each check falls shortly after a
    // box is due and well before the next.
    home.app->Seconds(kResultOpens + 0.1f);
    EXPECT_TRUE(Page().resultParent->ActiveSelf());
    EXPECT_TRUE(Page().safetyPanel->ActiveSelf());
    EXPECT_FALSE(EndButton().ActiveSelf());
    home.app->Seconds(GatyaOpenPanel::kFirstBoxWait + GatyaOpenPanel::kBoxInterval);
    EXPECT_TRUE(Box(0).ActiveSelf());
    EXPECT_FALSE(Box(1).ActiveSelf());
    EXPECT_TRUE(Playing(Sound().SystemSEsources, Sound().SystemSE[3]));
    home.app->Seconds(GatyaOpenPanel::kBoxInterval * 8);
    EXPECT_TRUE(Box(8).ActiveSelf());
    EXPECT_FALSE(Box(9).ActiveSelf());
    // One interval brings in the tenth box; the second lifts the safety panel and shows the end
    // button.
    home.app->Seconds(GatyaOpenPanel::kBoxInterval * 2);
    EXPECT_TRUE(Box(9).ActiveSelf());
    EXPECT_FALSE(Page().safetyPanel->ActiveSelf());
    ASSERT_TRUE(EndButton().ActiveSelf());
    EXPECT_EQ(Page().endButtonText->text, Japanese() ? "一斉開封" : "Simultaneous opening");
    EXPECT_TRUE(MusicIs(5));

    // The end button has two uses: with boxes still closed it opens them, and once they are open
    // it closes the page.
    home.app->Tap("GatyaOpenPanel/resultParent/endButton");
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Box(i).isOpend) << i;
        EXPECT_TRUE(Box(i).characterParentObject->ActiveSelf()) << i;
        EXPECT_FALSE(Box(i).boxObject->ActiveSelf()) << i;
    }
    EXPECT_TRUE(Playing(Sound().SystemSEsources, Sound().SystemSE[GatyaOpenPanel::kOpenSE]));
    EXPECT_EQ(Page().endButtonText->text, Japanese() ? "完了" : "CLOSE");
    // Opening everything at once locks the button for about a second: still off at 0.9 s, on again
    // at 1.1 s. A quick second tap therefore cannot close the result before it is seen.
    EXPECT_FALSE(EndButton().interactable);
    home.app->Seconds(0.9f);
    EXPECT_FALSE(EndButton().interactable);
    home.app->Seconds(0.2f);
    EXPECT_TRUE(EndButton().interactable);
    home.app->Tap("GatyaOpenPanel/resultParent/endButton");
    EXPECT_FALSE(Page().ActiveSelf());
    EXPECT_TRUE(home.Home().gatyaPanel->ActiveSelf());
    EXPECT_TRUE(MusicIs(0));
}

TEST_P(GatyaPanelTest, OpeningEveryBoxByHandTurnsTheLabel) {
    OpenGroup(kGoldTen);
    DrawAndReveal(10);
    for (int i = 0; i < 10; ++i) {
        // Checked before each tap, so the flag may turn only with the tenth box and not with an
        // earlier one.
        EXPECT_FALSE(Page().isfullOpened) << i;
        home.app->Tap("GatyaResultContent" + std::to_string(i) + "/body/boxObject");
    }
    EXPECT_TRUE(Page().isfullOpened);
    EXPECT_EQ(Page().endButtonText->text, Japanese() ? "完了" : "CLOSE");
    // Unlike the simultaneous opening, opening by hand does not lock the button.
    EXPECT_TRUE(EndButton().interactable);
}

TEST_P(GatyaPanelTest, ASingleDrawIsCentredAndItsCharacterOpensItsDetail) {
    OpenGroup(kGoldSingle);
    EXPECT_EQ(Page().resultParentGrid->childAlignment, eng::GridLayout::Alignment::UpperCenter);
    // The left padding of 48 that ten draws use would push a single box off centre.
    EXPECT_EQ(Page().resultParentGrid->paddingLeft, 0);
    DrawAndReveal(1);
    EXPECT_FALSE(Box(1).ActiveSelf());
    home.app->Tap("GatyaResultContent0/body/boxObject");
    EXPECT_EQ(Page().endButtonText->text, Japanese() ? "完了" : "CLOSE");
    // The opened box gives way to the character, which is a tap target of its own. The detail gets
    // the very same master object, and its next button is hidden.
    home.app->Tap("GatyaResultContent0/body/characterParentObject");
    CharacterDiscPanel& detail = *home.Ui().characterDiscPanel;
    EXPECT_TRUE(detail.ActiveSelf());
    EXPECT_EQ(detail.characterMaster, Box(0).characterMaster);
    EXPECT_FALSE(home.app->Find("CharacterDiscPanel/box/nextCharaButton")->ActiveInHierarchy());
    EXPECT_EQ(home.Stored().gold, 900);
}

TEST_P(GatyaPanelTest, TenDrawsStartAtTheUpperLeft) {
    OpenGroup(kGoldTen);
    EXPECT_EQ(Page().resultParentGrid->childAlignment, eng::GridLayout::Alignment::UpperLeft);
    EXPECT_EQ(Page().resultParentGrid->paddingLeft, 48);
}

TEST_P(GatyaPanelTest, AGroupOfAnotherCurrencyDrawsOneStarForNothing) {
    OpenGroup(kGoldSingle);
    // A copy of the shipped group is changed and handed to PanelInit, so the page's own group is
    // the only thing replaced.
    GatyaGroupSet group = Page().gatyaGroupSet;
    group.currencyNumber = 2;
    group.value = 700;
    group.gatyaAmount = 10;
    Page().PanelInit(group);
    EXPECT_EQ(Page().gatyaRateText->text, "");
    // With currency 2, neither gold nor crystal, the draw still fills ten boxes, but only with
    // rarity 0. The price of 700 is taken from neither amount.
    Page().PressGatyaButton();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Box(i).characterMaster->RareRate, 0) << i;
    EXPECT_EQ(home.Stored().gold, 1000);
    EXPECT_EQ(home.Stored().crystal, 500);
}

TEST_P(GatyaPanelTest, AGroupLackingADrawableRarityIsRefusedBeforeAnythingIsCharged) {
    OpenGroup(kGoldSingle);
    GatyaGroupSet group = Page().gatyaGroupSet;
    group.groupNumber = 1234;  // no character carries it
    const std::string storedBefore = home.app->Stored("SaveData");
    // The capture must exist before PanelInit, which is where the empty pool is reported.
    LogCapture log;
    Page().PanelInit(group);
    EXPECT_FALSE(Page().gatyaButton->interactable);
    EXPECT_TRUE(log.Contains("no character of rarity 0")) << (log.lines.empty() ? "" : log.lines.back());
    // Calling the handler passes by the disabled button, so the handler has to refuse by itself.
    // No warp starts, and the record and history in storage stay untouched.
    Page().PressGatyaButton();
    EXPECT_FALSE(Page().warpEffectPanel->ActiveSelf());
    EXPECT_EQ(home.app->Stored("SaveData"), storedBefore);
    EXPECT_EQ(home.app->Stored(GatyaHistory::SAVE_KEY), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, GatyaPanelTest, ::testing::Values(10, 22),
                         [](const auto& info) { return info.param == 22 ? "Japanese" : "English"; });

// Every character of the pool already has 99 duplicates.
class GatyaDuplicatesTest : public GatyaPanelTest {
protected:
    GatyaDuplicatesTest()
        : GatyaPanelTest([](SaveData& save) {
              // Enough for exactly two ten-draws of 900.
              save.gold = 1800;
              for (auto& character : save.characterSaveDataList) character->plusAmount = 99;
          }) {}
};

TEST_P(GatyaDuplicatesTest, DuplicatesStopAtOneHundred) {
    OpenGroup(kGoldTen);
    DrawAndReveal(10);
    std::map<int, bool> drawn;
    for (int i = 0; i < 10; ++i) drawn[Box(i).characterMaster->SaveNumber] = true;
    const SaveData first = home.Stored();
    for (size_t n = 0; n < first.characterSaveDataList.size(); ++n) {
        // A character drawn several times still stops at 100: from 99, two copies would make 101.
        EXPECT_EQ(first.characterSaveDataList[n]->plusAmount, drawn.count(static_cast<int>(n)) ? 100 : 99) << n;
    }
    // Drawn again at 100, nobody changes.
    for (auto& character : home.Save().characterSaveDataList) character->plusAmount = 100;
    home.app->Tap("GatyaOpenPanel/resultParent/endButton");
    // The first tap opened the boxes and locked the button; 1.1 s outlasts the lock, so the second
    // tap closes the page.
    home.app->Seconds(1.1f);
    home.app->Tap("GatyaOpenPanel/resultParent/endButton");
    OpenGroup(kGoldTen);
    home.app->Tap("GatyaOpenPanel/box/gatyaButton");
    const SaveData second = home.Stored();
    // The draw is still paid for when no copy can be added: 1800 - 2 × 900 = 0.
    EXPECT_EQ(second.gold, 0);
    for (const auto& character : second.characterSaveDataList) EXPECT_EQ(character->plusAmount, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, GatyaDuplicatesTest, ::testing::Values(10));

}  // namespace
