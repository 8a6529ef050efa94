/*
 * Plays infinite-mode battles at four times normal speed and checks the enemies that appear, the
 * payment per stage and the result screen. RunKilling drives the battle frame by frame, kills what
 * it finds and appends the facts of each spawn to three parallel vectors. Those vectors keep
 * growing across calls, so a test that wants only the latest spawns must clear them first.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/BattleStopPanel.h"
#include "battle/MugenStageTextPanel.h"
#include "engine/Text.h"

namespace {

class MugenTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Save().gameTimeScale = 4;
    }
    // Runs game seconds, killing every enemy as it appears; returns the spawns seen.
    std::vector<BattleEnemy*> RunKilling(float gameSeconds) {
        std::vector<BattleEnemy*> seen;
        // At 36 frames a second and speed 4, 70 game seconds take 70 * 36 / 4 = 630 frames. The
        // speed must not be zero here.
        const int frames = static_cast<int>(gameSeconds * 36 / static_cast<float>(Save().gameTimeScale));
        for (int i = 0; i < frames; ++i) {
            app_.Frames(1);
            // The loop walks a copy of the list, so a death that changes the real list cannot
            // upset the iteration.
            for (auto& ref : std::vector(Enemies().battleEnemieList)) {
                seen.push_back(ref.get());
                spawnLevels.push_back(ref->bcs.level);
                spawnCharacters.push_back(ref->bcs.characterMaster->SaveNumber);
                spawnBosses.push_back(ref->GetBossBool());
                // The blow equals the remaining hit points. It comes after the facts are recorded,
                // so the tests need nothing from a dead enemy.
                ref->Damage(ref->bcs.nowHp);
            }
        }
        return seen;
    }
    std::vector<int> spawnLevels, spawnCharacters;
    std::vector<bool> spawnBosses;
};

TEST_F(MugenTest, AStageOfTwentyFiveOrdinariesAndABossRaisesTheRecord) {
    ctx->startMugenStage = 0;
    panel->PanelInit(-1, BattleMode::Mugen);
    RunKilling(7.5f);
    EXPECT_EQ(panel->nowMugenStage, 1);
    EXPECT_EQ(panel->mugenStageTextPanel->mugenStageText->text, "Infinity 1 stage");
    RunKilling(70);
    ASSERT_EQ(spawnLevels.size(), 26u);
    // The boss is the 21st of the 26 spawns, at 30 times the ordinary level: 14 * 30 = 420.
    EXPECT_EQ(spawnLevels[0], 14);
    EXPECT_EQ(spawnLevels[20], 420);
    EXPECT_TRUE(spawnBosses[20]);
    EXPECT_FALSE(spawnBosses[21]);
    for (int c : spawnCharacters) EXPECT_EQ(c, 101);
    EXPECT_EQ(Save().mugenRank, 1);
    EXPECT_TRUE(Save().isUserDataNeedSend);
    EXPECT_EQ(panel->nowMugenStage, 2);
    // The stage paid at once: 26 gold, 26 × 5 experience (levels below 30, the boss 14 + 5).
    EXPECT_EQ(Save().gold, 26);
    EXPECT_EQ(Save().expMeet, 25 * 5 + 420 / 30 + 5);
}

TEST_F(MugenTest, TheResultShowsTheScorePaysTheRunBonusAndUploads) {
    ctx->startMugenStage = 0;
    panel->PanelInit(-1, BattleMode::Mugen);
    RunKilling(80);
    ASSERT_EQ(panel->nowMugenStage, 2);
    const int gold = Save().gold;
    panel->battleStopPanel->PressLoseEnd();
    BattleResultPanel& result = *panel->battleResultPanel;
    EXPECT_EQ(result.resultText->text, "SCORE: 1");
    EXPECT_EQ(result.mapNameText->text, "BEST: 1");
    // The line shows the whole run, 46 gold, while the wallet rises by only 20, because the 26
    // were paid when the stage ended.
    EXPECT_EQ(result.goldText->text, std::to_string(26 + 20) + " Acquired");
    EXPECT_EQ(Save().gold, gold + 20);
    ASSERT_EQ(ctx->pendingUploads.size(), 1u);
    EXPECT_EQ(ctx->rankingOutdated, 1);
    // The captured callback is called by hand with two answers: 0 leaves the data marked as
    // unsent, 2 clears the mark.
    ctx->pendingUploads[0](0);
    EXPECT_TRUE(Save().isUserDataNeedSend);
    ctx->pendingUploads[0](2);
    EXPECT_FALSE(Save().isUserDataNeedSend);
}

TEST_F(MugenTest, LaterStagesGrowAndCycleThroughTheEnemyRows) {
    struct Case {
        int stage, level, character;
    };
    // The character is 100 plus the stage modulo 50: stage 49 gives 149, stage 50 wraps to 100.
    const Case cases[] = {{2, 36, 102}, {10, 500, 110}, {50, 10500, 100}, {49, 10094, 149}};
    for (const auto& c : cases) {
        ctx->startMugenStage = c.stage;
        panel->PanelInit(-1, BattleMode::Mugen);
        spawnLevels.clear();
        spawnCharacters.clear();
        RunKilling(12.5f);
        ASSERT_FALSE(spawnLevels.empty());
        EXPECT_EQ(spawnLevels[0], c.level) << c.stage;
        EXPECT_EQ(spawnCharacters[0], c.character) << c.stage;
        panel->BattleClose();
    }
}

}  // namespace
