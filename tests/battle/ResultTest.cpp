/*
 * Checks what the result screen pays, shows and does next after a battle is won, lost or ended in
 * infinite mode. A test opens a stage, writes the run's earnings straight into the result panel
 * and then calls the panel's PanelInit, which pays them into the save data. The map's
 * clearStageNumber decides between a first clear and a replay: a stage equal to it is new, a lower
 * one has been cleared before. What happens after closing is read from the lists and counters that
 * the test context keeps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/ItemManager.h"
#include "data/StageGiftMaster.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {

class ResultTest : public BattleFixture {
protected:
    BattleResultPanel& Result() { return *panel->battleResultPanel; }
    // Gifts lie in one table with twenty entries to a map, so map 2, stage 5 is entry 2 * 20 + 5 =
    // 45. The reference lets a test change the gift, which it must do before the result is paid.
    StageGiftMaster& GiftOf(int map, int stage) { return *ctx->stageGiftTable.masters.at(map * 20 + stage); }
    void OpenStage(int map, int stage) {
        ctx->SelectStage(map, stage);
        Save().mapSaveDataList.at(map)->isEnable = true;
        // A twenty-stage map, as every shipped map is.
        SetRows({Row(stage, 100, 1, 1, 100000, 1), Row(19, 100, 1, 1, 0, 1)});
        panel->PanelInit(stage);
    }
    // Stands in for the kills of a battle. Call it after OpenStage and before the result panel's
    // PanelInit, which turns these amounts into the payment.
    void Pending(int gold, int expMeet, int crystal) {
        Result().getGold = gold;
        Result().getExpMeet = expMeet;
        Result().getCrystal = crystal;
    }
    void Wallet(int gold, int expMeet, int crystal) {
        Save().gold = gold;
        Save().expMeet = expMeet;
        Save().crystal = crystal;
    }
};

TEST_F(ResultTest, AFirstClearAddsTheMapBonusAndTheGift) {
    GiftOf(2, 5).RewardSyurui = 1;
    OpenStage(2, 5);
    Wallet(0, 0, 0);
    Pending(20, 100, 3);
    Result().PanelInit(true);
    EXPECT_EQ(Result().goldText->text, "40 Acquired");
    EXPECT_EQ(Result().expMeetText->text, "100 Acquired");
    EXPECT_EQ(Result().crystalText->text, "103 Acquired");
    EXPECT_EQ(Save().gold, 40);
    EXPECT_EQ(Save().expMeet, 100);
    EXPECT_EQ(Save().crystal, 103);
    // The count ends at 1 although stage index 5 was played, so it does not simply take over the
    // index.
    EXPECT_EQ(Save().mapSaveDataList[2]->clearStageNumber, 1);  // recorded on the world map
    EXPECT_EQ(Save().userRank, 1);
    // The Home side saved the record with the payment, and the battle never touched the stored one.
    EXPECT_EQ(ctx->saves, 1);
    EXPECT_EQ(app_.Stored("SaveData"), "");
}

TEST_F(ResultTest, AReplayHalvesAndGivesNoGift) {
    GiftOf(2, 5).RewardSyurui = 1;
    // Stages 0 to 5 count as cleared, which makes stage 5 a replay. The same earnings that gave 40
    // gold and 100 experience on a first clear now give 20 and 50, and the rank stays.
    Save().mapSaveDataList[2]->clearStageNumber = 6;
    OpenStage(2, 5);
    Wallet(0, 0, 0);
    Pending(20, 100, 0);
    Result().PanelInit(true);
    EXPECT_EQ(Save().gold, 20);
    EXPECT_EQ(Save().expMeet, 50);
    EXPECT_EQ(Save().crystal, 0);
    EXPECT_EQ(Save().userRank, 0);
}

TEST_F(ResultTest, ADefeatPaysHalfTheExperienceAndTheCrystalsFound) {
    OpenStage(0, 4);
    Wallet(5, 999999990, 0);
    Pending(12, 40, 3);
    Result().PanelInit(false);
    EXPECT_EQ(Result().resultText->text, "DEFEAT");
    EXPECT_EQ(Save().gold, 5);
    // Half of 40 is 20, and 999999990 + 20 would pass the limit, so the wallet stops at nine
    // nines. The gold of a lost battle is dropped, while the crystals are paid in full.
    EXPECT_EQ(Save().expMeet, 999999999);  // capped
    EXPECT_EQ(Save().crystal, 3);
}

TEST_F(ResultTest, GiftsOfACharacterAndAnItem) {
    // The entry is reset first so that nothing from the loaded table mixes with the fields set
    // here.
    GiftOf(0, 6) = StageGiftMaster{};
    GiftOf(0, 6).RewardSyurui = 2;
    GiftOf(0, 6).RewardNumber = 0;  // already owned: one more copy
    OpenStage(0, 6);
    const int copies = Save().characterSaveDataList[0]->plusAmount;
    Result().PanelInit(true);
    EXPECT_EQ(Save().characterSaveDataList[0]->plusAmount, copies + 1);
    EXPECT_EQ(Result().characterText->text, "[ " + Row(0).CharacterName + " ] joined the team.");

    GiftOf(0, 7).RewardSyurui = 3;
    GiftOf(0, 7).RewardNumber = 2;
    // With the count at 7, stage 7 is a first clear, which the gift requires.
    Save().mapSaveDataList[0]->clearStageNumber = 7;
    OpenStage(0, 7);
    Result().PanelInit(true);
    EXPECT_EQ(Save().getItemList[2], 1);
    EXPECT_EQ(Result().itemText->text, "Acquired [ " + panel->itemManager->battleItemList[2].itemName_en + " ]");
}

TEST_F(ResultTest, TheLinesRevealOneAfterAnother) {
    GiftOf(0, 8).RewardSyurui = 1;
    Save().mapSaveDataList[0]->clearStageNumber = 8;
    OpenStage(0, 8);
    Result().PanelInit(true);
    // gold at 1 s, experience at 1.5 s, crystals at 2.3 s, the rank at 3.1 s, the mana cap at
    // 3.9 s, the close button at 4.7 s.
    const std::pair<float, int> reveals[] = {{0.95f, 0}, {1.1f, 1},  {1.55f, 2}, {2.35f, 3},
                                             {3.15f, 4}, {3.95f, 5}, {4.75f, 6}};
    float now = 0;
    for (auto [at, shown] : reveals) {
        // Time advances by the difference from the previous checkpoint, for example 0.15 s from
        // 0.95 to 1.1.
        app_.Seconds(at - now);
        now = at;
        // The rank and mana lines are added separately because they are not counted through
        // showObjectList.
        int visible = Result().rankUpLine->ActiveSelf() + Result().manaCapLine->ActiveSelf();
        for (auto& entry : Result().showObjectList) visible += entry->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(visible, shown) << at;
    }
}

TEST_F(ResultTest, ARiseOfTheRankAndTheManaCapGetLinesOfTheirOwnOnlyWhenTheyHappen) {
    struct Case {
        int clearBefore;
        bool rises;
    };
    // Stage 5 with a count of 5 is a first clear and raises both values; with a count of 6 it is a
    // replay and raises neither.
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.clearBefore);
        Save().mapSaveDataList[0]->clearStageNumber = c.clearBefore;
        Save().userRank = 4;
        OpenStage(0, 5);
        // The old maximum must be read before the result is shown, since the expected text holds
        // both the old value and the one 2 higher.
        const int mana = panel->setup.maxMana;
        Result().PanelInit(true);
        // Six seconds go past the last reveal, so a line still hidden will not appear later.
        app_.Seconds(6);
        EXPECT_EQ(Result().rankUpLine->ActiveSelf(), c.rises);
        EXPECT_EQ(Result().manaCapLine->ActiveSelf(), c.rises);
        if (c.rises) {
            EXPECT_EQ(Result().rankUpText->text, "Rank up! 4 → 5");
            EXPECT_EQ(Result().manaCapText->text,
                      "Max mana " + std::to_string(mana) + " → " + std::to_string(mana + 2));
        }
        Result().SelfClose();
    }
}

TEST_F(ResultTest, ClosingGoesBackThroughATransitionAndTellsTheContext) {
    // Ten cleared stages make stage 9 a replay and put the tutorial behind the player, so closing
    // leads to the world map and not to a story.
    Save().mapSaveDataList[0]->clearStageNumber = 10;
    for (int run = 0; run < 7; ++run) {
        OpenStage(0, 9);
        Result().PanelInit(false);
        Result().SelfClose();
        EXPECT_FALSE(panel->ActiveSelf());
    }
    EXPECT_EQ(ctx->resultsClosed, 7);
    EXPECT_EQ(ctx->worldMapOpened, 7);
    ASSERT_FALSE(ctx->transitions.empty());
    EXPECT_FLOAT_EQ(ctx->transitions.back().waitTime, 0.5f);
    EXPECT_EQ(ctx->transitions.back().title, "Enemy army withdrawal");
}

TEST_F(ResultTest, RetryAndNextStageTakeTheWayBackThenPlayTheirStage) {
    struct StageCase {
        int stage, clearedBefore;
        bool won;
        std::optional<MapStage> next;
    };
    const StageCase cases[] = {
        {5, 5, true, MapStage{0, 6}},    // the first clear opens the next stage
        {5, 5, false, std::nullopt},     // a defeat leaves it closed
        {5, 10, false, MapStage{0, 6}},  // already open from before
        {19, 19, true, MapStage{1, 0}},  // the last stage opens the next map
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.stage) + (c.won ? " won" : " lost");
        Save().mapSaveDataList.at(0)->clearStageNumber = c.clearedBefore;
        // The second map is locked again for each case, so in the last one only the win on stage
        // 19 can open it.
        Save().mapSaveDataList.at(1)->isEnable = false;
        OpenStage(0, c.stage);
        const int closed = ctx->resultsClosed;
        // The payment happens when the result opens. Comparing with this count afterwards shows
        // that the button did not pay a second time.
        const size_t paid = ctx->outcomes.size();
        Result().PanelInit(c.won);
        app_.Seconds(5);
        EXPECT_TRUE(Result().retryButton->ActiveInHierarchy()) << label;
        EXPECT_EQ(Result().nextStageButton->ActiveInHierarchy(), c.next.has_value()) << label;
        // Where a next stage is offered its button is tapped, otherwise retry, which must play the
        // same stage again.
        app_.Tap(c.next ? "BattleResultPanel/box/nextStageButton" : "BattleResultPanel/box/retryButton");
        EXPECT_FALSE(panel->ActiveSelf()) << label;
        // The same way back as OK: one transition, one return counted, nothing paid again.
        EXPECT_EQ(ctx->resultsClosed, closed + 1) << label;
        ASSERT_FALSE(ctx->transitions.empty());
        EXPECT_EQ(ctx->transitions.back().title, "Enemy army withdrawal");
        EXPECT_EQ(ctx->outcomes.size(), paid + 1) << label;
        ASSERT_FALSE(ctx->stagesPlayed.empty());
        EXPECT_EQ(ctx->stagesPlayed.back(), c.next.value_or(MapStage{0, c.stage})) << label;
    }
}

TEST_F(ResultTest, RetryWaitsForTheAdvertShownAfterTheResult) {
    OpenStage(0, 5);
    // With this flag the context keeps the follow-up in heldAfterResult, and the test runs it by
    // hand as the end of the advert.
    ctx->advertAfterResult = true;
    Result().PanelInit(false);
    app_.Seconds(5);
    app_.Tap("BattleResultPanel/box/retryButton");
    EXPECT_TRUE(ctx->stagesPlayed.empty());  // no battle under the advert
    ASSERT_TRUE(ctx->heldAfterResult);
    ctx->heldAfterResult();
    EXPECT_EQ(ctx->stagesPlayed, (std::vector<MapStage>{{0, 5}}));
}

TEST_F(ResultTest, AnInfiniteRunOffersNeitherRetryNorNextStage) {
    panel->PanelInit(-1, BattleMode::Mugen);
    Result().PanelInit(false);
    app_.Seconds(5);
    // This entry being visible shows that the reveals have run, so the two buttons are missing by
    // rule and not because it is too early.
    EXPECT_TRUE(Result().showObjectList[5]->ActiveInHierarchy());
    EXPECT_FALSE(Result().retryButton->ActiveSelf());
    EXPECT_FALSE(Result().nextStageButton->ActiveSelf());
}

TEST_F(ResultTest, TheTutorialStagesTellTheirStoryAfterAWin) {
    struct TutorialCase {
        int map, stage;
        bool tutorialOver, won;
        std::vector<int> stories;
        bool transition;
    };
    // A win on stage 0 or 2 of map 0 tells story -20 or -22, which is -20 minus the stage, and
    // skips the transition. A defeat on stage 1 closes with neither. Stage 3, another map or a
    // finished tutorial takes the usual transition.
    const TutorialCase cases[] = {
        {0, 0, false, true, {-20}, false}, {0, 2, false, true, {-22}, false}, {0, 3, false, true, {}, true},
        {0, 1, false, false, {}, false},   {1, 1, false, true, {}, true},     {0, 1, true, true, {}, true},
    };
    for (const auto& c : cases) {
        // The context's lists grow from case to case, so both are emptied before the next one is
        // judged.
        ctx->stories.clear();
        ctx->transitions.clear();
        Save().mapSaveDataList.at(0)->clearStageNumber = c.tutorialOver ? 10 : 0;
        OpenStage(c.map, c.stage);
        Result().PanelInit(c.won);
        Result().SelfClose();
        EXPECT_EQ(ctx->stories, c.stories) << c.map << "-" << c.stage;
        EXPECT_EQ(!ctx->transitions.empty(), c.transition) << c.map << "-" << c.stage;
        EXPECT_FALSE(panel->ActiveSelf()) << c.map << "-" << c.stage;
    }
}

}  // namespace
