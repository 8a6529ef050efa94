/*
 * Follows a player through the world map: choosing a map, reading its stage rows, pressing a stage
 * and coming back with a win. A press that passes the deck and lock checks may play a story, then
 * a timed transition, and only then does the battle start. Helpers open a number of maps and bring
 * the screen up by its footer button. Maps and stages count from 0, and clearStageNumber is both
 * the number of cleared stages and the index of the next one. The win test calls StageClear
 * directly, without a battle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CotionPanel.h"
#include "app/TranditionPanel.h"
#include "battle/BattlePanel.h"
#include "data/LayoutData.h"
#include "data/MapTable.h"
#include "data/StageGiftTable.h"
#include "data/StoryMaster.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "home/HomeScene.h"
#include "home/HomeUIMaster.h"
#include "home/MapStageContent.h"
#include "home/PienTalkPanel.h"
#include "home/WorldMapPanel.h"

namespace {

// Opens maps 0 to count - 1 and sets progress on map 0 alone, so the other maps keep the progress
// of a new save.
HomeScene::Prepare OpenMaps(int count, int clearStageNumberOfMap0 = 0) {
    return [=](SaveData& save) {
        for (int m = 0; m < count; ++m) save.mapSaveDataList[m]->isEnable = true;
        save.mapSaveDataList[0]->clearStageNumber = clearStageNumberOfMap0;
    };
}

WorldMapPanel& OpenWorldMap(HomeScene& home) {
    // Uses EXPECT because a function that returns a value cannot contain ASSERT. The test goes on
    // after a failure here.
    EXPECT_TRUE(home.Run("tap HomeFooterPanel/footerButton2\nwait 0.1")) << home.error;
    WorldMapPanel& map = *home.Home().worldMapPanel;
    EXPECT_TRUE(map.ActiveInHierarchy());
    return map;
}

// The rows are the children of contentParent in stage order, so the stage number doubles as the
// child index.
MapStageContent& Stage(WorldMapPanel& map, int stage) {
    return *dynamic_cast<MapStageContent*>(map.contentParent->Child(stage));
}

std::string StageButton(int stage) { return "MapStageContent" + std::to_string(stage) + "/myButton"; }

}  // namespace

TEST(WorldMapPanelTest, ArrowsShowOnlyWithSeveralOpenMapsAndCycleThroughThemBothWays) {
    {
        // The inner block ends this scene before the next one with three maps is built.
        HomeScene home(10, OpenMaps(1));
        WorldMapPanel& map = OpenWorldMap(home);
        EXPECT_FALSE(map.mapChangeButtonParent->ActiveSelf());
        EXPECT_EQ(map.nowMapNumber, 0);
    }
    HomeScene home(10, OpenMaps(3));
    WorldMapPanel& map = OpenWorldMap(home);
    EXPECT_TRUE(map.mapChangeButtonParent->ActiveSelf());
    ASSERT_EQ(map.nowMapNumber, 2);  // the first opening shows the highest open map
    struct Step {
        const char* arrow;
        int map;
    };
    const LayoutData& layout = LayoutData::Get();
    // Starting from map 2, next wraps to 0, back wraps to 2, back goes to 1 and next returns to 2,
    // so both ends are crossed.
    for (const Step& step :
         {Step{"nextMapButton", 0}, Step{"backMapButton", 2}, Step{"backMapButton", 1}, Step{"nextMapButton", 2}}) {
        SCOPED_TRACE(step.arrow);
        ASSERT_TRUE(home.Run(std::string("tap ") + step.arrow + "\nwait 0.3")) << home.error;
        EXPECT_EQ(map.nowMapNumber, step.map);
        EXPECT_EQ(map.mapName->text, layout.mapSetList[step.map].mapName_en);
        // The old rows must be gone after a change. If new rows were only added, the count would
        // grow beyond one map's stages.
        EXPECT_EQ(map.contentParent->ChildCount(), map.mapTable->GetTotalStageLength());
    }
}

TEST(WorldMapPanelTest, StageRowsMarkClearedNextAndLockedStagesAndShowTheGiftOfEveryStageNotYetWon) {
    // With three stages cleared, 0 to 2 are won, 3 is next and 4 onwards are locked.
    HomeScene home(10, OpenMaps(1, 3));
    // Gifts of map 0 stages 3..8: crystals, a character, an item, none, an unknown kind, a character.
    auto& gifts = home.Home().stageGiftTable->masters;
    const int kinds[] = {1, 2, 3, 0, 7, 2};
    for (int s = 3; s <= 8; ++s) {
        gifts[s]->RewardSyurui = kinds[s - 3];
        // Stage 5 is the one with the item, and its number is the index into battleItemList, so
        // icon 2 is expected below.
        gifts[s]->RewardNumber = s == 5 ? 2 : 11;
        gifts[s]->ImagePass = "CharacterImage/chara_011";
    }
    // Opened only after the gifts have been changed, so that the rows are filled from the changed
    // table.
    WorldMapPanel& map = OpenWorldMap(home);
    const LayoutData& layout = LayoutData::Get();
    for (int s = 0; s <= 8; ++s) {
        SCOPED_TRACE(s);
        MapStageContent& row = Stage(map, s);
        const bool locked = s > 3;
        // Locked rows darken their frame, number and gift picture together; the next stage keeps
        // full colour like the cleared ones.
        const eng::Color tint = locked ? MapStageContent::darkColor : eng::Color::White();
        EXPECT_EQ(row.stageNumberText->text, std::to_string(s + 1));
        EXPECT_EQ(row.locked, locked);
        EXPECT_EQ(row.clearMark->ActiveSelf(), s < 3);
        EXPECT_EQ(row.nextMark->ActiveSelf(), s == 3);
        EXPECT_EQ(row.lockMark->ActiveSelf(), locked);
        EXPECT_EQ(row.stageFrame->color, tint);
        EXPECT_EQ(row.stageNumberText->color, tint);
        EXPECT_EQ(row.stageGiftImage->color, tint);
        // A won stage counts as having no gift, whatever its table row says. Kinds outside 1 to 3,
        // here 0 and 7, show no picture either.
        const int kind = s < 3 ? 0 : kinds[s - 3];
        EXPECT_EQ(row.stageGiftImage->ActiveSelf(), kind >= 1 && kind <= 3);
        // A row without a gift may have no sprite, so the name is read only when there is one.
        const std::shared_ptr<eng::Sprite>& icon = row.stageGiftImage->sprite;
        const std::string name = icon ? icon->Name() : "";
        if (kind == 1) {
            EXPECT_EQ(icon, home.Ui().GetCurrencySprite(1));
        } else if (kind == 2) {
            EXPECT_EQ(name, "CharacterImage/chara_011");
        } else if (kind == 3) {
            EXPECT_EQ(name, layout.battleItemList[2].itemSprite);
        }
    }
}

TEST(WorldMapPanelTest, AStageBeyondTheGiftTableUsesTheFirstRowForItsIconAndItsReward) {
    HomeScene home(10, OpenMaps(2));
    auto& gifts = home.Home().stageGiftTable->masters;
    // The rows of map 1 start at index 20. With 25 rows, its stage 4 uses the last one, 24, and
    // stage 6 would need 26, which is past the end, so it falls back to row 0.
    gifts.resize(25);  // map 1 keeps the rows of its stages 0..4 only
    gifts[0]->RewardSyurui = 1;
    gifts[24]->RewardSyurui = 0;
    WorldMapPanel& map = OpenWorldMap(home);
    ASSERT_EQ(map.nowMapNumber, 1);
    EXPECT_FALSE(Stage(map, 4).stageGiftImage->ActiveSelf());  // its own row: no gift
    EXPECT_TRUE(Stage(map, 6).stageGiftImage->ActiveSelf());   // no row of its own: row 0's crystals
    EXPECT_EQ(Stage(map, 6).stageGiftImage->sprite, home.Ui().GetCurrencySprite(1));
    ASSERT_TRUE(home.Run("tap " + StageButton(0))) << home.error;
    EXPECT_EQ(map.nowStageGiftMaster, gifts[20]);
    // Called directly instead of tapped, because a press on a locked stage ends in a caution. The
    // reward has to use the same fallback as the icon.
    map.OpenBattleButton(6);
    EXPECT_EQ(map.nowStageGiftMaster, gifts[0]);
    EXPECT_EQ(map.nowStageNumber, 6);
}

TEST(WorldMapPanelTest, TheFirstFourStagesOfMapZeroPlayTheirStoryUntilTheFourthIsWon) {
    struct StoryCase {
        int clearStageNumber;
        int stage;
        int story;  // 0: none
    };
    // Story numbers run from -10 for stage 0 to -13 for stage 3. They depend on progress, not on
    // the stage being new: with two stages cleared, stage 1 still plays its story, and with four
    // cleared stage 0 no longer does.
    for (const StoryCase& c :
         {StoryCase{0, 0, -10}, StoryCase{2, 1, -11}, StoryCase{3, 3, -13}, StoryCase{4, 0, 0}, StoryCase{5, 4, 0}}) {
        SCOPED_TRACE(std::to_string(c.clearStageNumber) + "/" + std::to_string(c.stage));
        HomeScene home(10, OpenMaps(1, c.clearStageNumber));
        WorldMapPanel& map = OpenWorldMap(home);
        PienTalkPanel& talk = *home.Ui().pienTalkPanel;
        TranditionPanel& transition = *home.Ui().tranditionPanel;
        ASSERT_TRUE(home.Run("tap " + StageButton(c.stage))) << home.error;
        EXPECT_EQ(map.nowStageNumber, c.stage);
        EXPECT_EQ(talk.ActiveSelf(), c.story != 0);
        if (c.story != 0) {
            ASSERT_FALSE(talk.storyMasterList.empty());
            EXPECT_EQ(talk.storyMasterList.front()->StoryNumber, c.story);
            // The transition has to wait until the story is closed.
            EXPECT_FALSE(transition.ActiveSelf());
            // The number of taps depends on the story's length, so it taps until the dialog
            // closes; the limit stops a story that never ends.
            for (int taps = 0; taps < 100 && talk.ActiveSelf(); ++taps) {
                ASSERT_TRUE(home.Run("tap PienTalkPanel/talkButton")) << home.error;
            }
            EXPECT_FALSE(talk.ActiveSelf());
        }
        EXPECT_TRUE(transition.ActiveSelf());
        EXPECT_EQ(transition.titleText->text, "Preparing for enemy army");
    }
}

// The expected moment is 2.5 s * 1.1 = 2.75 s. The two waits look just before it, at 2.6 s, and
// just after it, at 2.9 s.
TEST(WorldMapPanelTest, TheTransitionOpensTheBattleOnTheChosenStageAfterElevenTenthsOfTwoAndAHalfSeconds) {
    // Six cleared stages keep the story out of the way and leave stage 5 open as a replay.
    HomeScene home(10, OpenMaps(1, 6));
    OpenWorldMap(home);
    BattlePanel& battle = *home.Home().battlePanel;
    ASSERT_TRUE(home.Run("tap " + StageButton(5) + "\nwait 2.6")) << home.error;
    EXPECT_FALSE(battle.ActiveSelf());
    ASSERT_TRUE(home.Run("wait 0.3")) << home.error;
    EXPECT_TRUE(battle.ActiveSelf());
    EXPECT_FALSE(battle.modifiers.IS_MUGEN_STAGE);
    EXPECT_FALSE(home.Ui().tranditionPanel->ActiveSelf());
    EXPECT_EQ(home.Home().worldMapPanel->nowStageNumber, 5);
}

TEST(WorldMapPanelTest, TheBattleCallbackGetsTheChosenStageOnceTheStoryAndTheTransitionAreOver) {
    struct StartCase {
        int clearStageNumber;
        int stage;
    };
    for (const StartCase& c : {StartCase{6, 5}, StartCase{1, 1}}) {  // the second has its story first
        SCOPED_TRACE(c.stage);
        HomeScene home(10, OpenMaps(1, c.clearStageNumber));
        WorldMapPanel& map = OpenWorldMap(home);
        std::vector<int> started;
        // Takes the place of the normal start, so the stage number is recorded and the battle
        // panel stays closed.
        map.startBattle = [&](int stage) { started.push_back(stage); };
        ASSERT_TRUE(home.Run("tap " + StageButton(c.stage))) << home.error;
        PienTalkPanel& talk = *home.Ui().pienTalkPanel;
        for (int taps = 0; taps < 100 && talk.ActiveSelf(); ++taps) {
            ASSERT_TRUE(home.Run("tap PienTalkPanel/talkButton")) << home.error;
        }
        // Counted from the end of the story, if there was one: nothing may have started at 2.6 s,
        // and one start is due by 2.9 s.
        ASSERT_TRUE(home.Run("wait 2.6")) << home.error;
        EXPECT_TRUE(started.empty());
        ASSERT_TRUE(home.Run("wait 0.3")) << home.error;
        EXPECT_EQ(started, std::vector<int>{c.stage});
        EXPECT_FALSE(home.Home().battlePanel->ActiveSelf());
    }
}

// A press that cannot start a battle: an empty deck, or a stage beyond the next one.
struct RefusedCase {
    const char* what;
    bool emptyDeck;
    int clearStageNumber;
    int stage;
    const char* ja;
    const char* en;
};

TEST(WorldMapPanelTest, AnEmptyDeckOrALockedStageGetsItsCautionAndNoBattle) {
    // In the first case stage 2 is open, so only the empty deck can stop it. In the second the
    // deck is filled and stage 2 is next, which leaves stage 3 locked.
    const RefusedCase cases[] = {
        {"empty deck", true, 5, 2, "出撃メンバーがいません。", "There are no sortie members."},
        {"locked stage", false, 2, 3, "前のステージを先にクリアしてね。", "Clear the stage before first."},
    };
    for (const RefusedCase& c : cases) {
        for (int language : {10, 22}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(language));
            HomeScene home(language, [&c](SaveData& save) {
                // OpenMaps returns a function, which is applied at once to this save before the
                // deck is emptied.
                OpenMaps(1, c.clearStageNumber)(save);
                if (c.emptyDeck) save.partySaveDataList[0]->NowDeckReset();
            });
            WorldMapPanel& map = OpenWorldMap(home);
            ASSERT_TRUE(home.Run("tap " + StageButton(c.stage))) << home.error;
            CotionPanel& caution = *home.Ui().cotionPanel;
            EXPECT_TRUE(caution.ActiveSelf());
            EXPECT_EQ(caution.cotionText->text, language == 22 ? c.ja : c.en);
            EXPECT_FALSE(home.Ui().tranditionPanel->ActiveSelf());
            EXPECT_FALSE(home.Ui().pienTalkPanel->ActiveSelf());
            // A refused press must not select the stage either, so the number stays 0 although
            // stage 2 or 3 was pressed.
            EXPECT_EQ(map.nowStageNumber, 0);
        }
    }
}

// The state before a win and what it must become. The uploads field counts calls of sendMyData.
struct ClearCase {
    const char* what;
    int stage;
    int clearBefore;
    bool nextOpenBefore;
    int rankGain;
    int clearAfter;
    int mapAfter;
    int uploads;
};

TEST(WorldMapPanelTest, AWonStageRaisesRankAndProgressOnceAndTheLastStageOpensTheNextMap) {
    // A first clear adds one rank and one stage, a replay adds neither. Stage 19 is the last of
    // map 0, and winning it makes map 1 current even on a replay. Only the first clear of an
    // earlier stage sends the player's data.
    const ClearCase cases[] = {
        {"first clear", 2, 2, false, 1, 3, 0, 1},
        {"replay of a cleared stage", 2, 5, false, 0, 5, 0, 0},
        {"first clear of the last stage", 19, 19, false, 1, 20, 1, 0},
        {"replay of the last stage", 19, 20, true, 0, 20, 1, 0},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.what);
        HomeScene home(10, [&](SaveData& save) {
            save.mapSaveDataList[0]->clearStageNumber = c.clearBefore;
            save.mapSaveDataList[1]->isEnable = c.nextOpenBefore;
            save.userRank = 7;
            save.isGetPresent10 = true;  // a player this far has the present, whose dialog would cover the footer
        });
        WorldMapPanel& map = OpenWorldMap(home);
        // The screen opens on the highest open map, which is map 1 in the last case, so map 0 is
        // selected and loaded by hand.
        map.nowMapNumber = 0;
        map.LoadMap();
        // StageClear works on the current map and stage, so setting the number stands in for
        // having played it.
        map.nowStageNumber = c.stage;
        int uploads = 0;
        map.sendMyData = [&] { ++uploads; };
        const std::string stored = home.app->Stored("SaveData");
        map.StageClear();
        EXPECT_EQ(uploads, c.uploads);
        SaveData& save = home.Save();
        EXPECT_EQ(save.userRank, 7 + c.rankGain);
        EXPECT_EQ(save.mapSaveDataList[0]->clearStageNumber, c.clearAfter);
        EXPECT_EQ(save.mapSaveDataList[1]->isEnable, c.stage == 19 || c.nextOpenBefore);
        EXPECT_EQ(map.nowMapNumber, c.mapAfter);
        // The stored text must be identical before and after, so everything StageClear changes is
        // in memory only.
        EXPECT_EQ(home.app->Stored("SaveData"), stored);  // the result saves, not this
    }
}

TEST(WorldMapPanelTest, TextsNameTheMapAndTheOneBasedStageInThePlayersLanguage) {
    for (int language : {10, 22}) {
        // Three cleared stages make stage 3 the next one, so it can be pressed; the text then
        // calls it stage 4.
        HomeScene home(language, OpenMaps(1, 3));
        WorldMapPanel& map = OpenWorldMap(home);
        ASSERT_TRUE(home.Run("tap " + StageButton(3))) << home.error;
        const MapSet& set = LayoutData::Get().mapSetList[0];
        EXPECT_EQ(map.GetNowLoalizeMapNameAndStageNumber(),
                  language == 22 ? set.mapName + " ステージ4" : set.mapName_en + " Stage 4");
        // Gives mapName in both languages tested, unlike the label on screen, which switches to
        // mapName_en.
        EXPECT_EQ(map.GetNowMapName(), set.mapName);
        EXPECT_EQ(map.mapName->text, language == 22 ? set.mapName : set.mapName_en);
    }
}
