/*
 * Checks when enemies appear, how large they are and how the progress of a stage is counted. A
 * test hands the fixture the rows of a stage, opens the battle and lets time run; a row gives the
 * stage, character, level, number of enemies, start time, interval and, if set, the boss mark.
 * Times are compared with a tolerance, because waits end on frame boundaries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleFixture.h"
#include "battle/WarningPanel.h"

namespace {

class SpawnTest : public BattleFixture {
protected:
    // Game seconds at which each enemy appeared, over `seconds` of running.
    std::vector<double> SpawnTimes(float seconds) {
        std::vector<double> times;
        const double start = App().clock.time;
        size_t seen = 0;
        const int frames = static_cast<int>(seconds * 36);
        for (int i = 0; i < frames; ++i) {
            app_.Frames(1);
            for (; seen < Enemies().battleEnemieList.size(); ++seen) times.push_back(App().clock.time - start);
        }
        return times;
    }
};

// Each wait ends on a frame boundary: a spawn comes at most one frame per wait late.
constexpr double kFrame = 1.0 / 36;

TEST_F(SpawnTest, ARowSpawnsAfterItsStartAndEveryInterval) {
    SetRows({Row(0, 100, 1, 3, 2, 1.5f)});
    panel->PanelInit(0);
    const auto times = SpawnTimes(8);
    // The interval also passes before the first spawn: 2 + 1.5 = 3.5, then 1.5 more for each of
    // the others.
    const double expected[] = {3.5, 5.0, 6.5};
    ASSERT_EQ(times.size(), 3u);
    // The first spawn follows two waits and each later one adds another, hence i + 2 frames of
    // tolerance.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], expected[i], (i + 2) * kFrame + 1e-6) << i;
}

TEST_F(SpawnTest, ABossRowWarnsForFourSecondsFirst) {
    SetRows({Row(0, 100, 5, 1, 1, 2, 1)});
    panel->PanelInit(0);
    // The row starts at 1 s, so shortly afterwards the warning must be up.
    app_.Seconds(1.1f);
    EXPECT_TRUE(panel->warningPanel->ActiveSelf());
    const auto times = SpawnTimes(7);
    ASSERT_EQ(times.size(), 1u);
    // Start 1, warning 4 and interval 2 make 7 s. The fourth frame of tolerance covers the 1.1 s
    // already run, which is 39.6 frames and not a whole number.
    EXPECT_NEAR(times[0] + 1.1, 1 + 4 + 2, 4 * kFrame + 1e-6);
    BattleEnemy& boss = *Enemies().battleEnemieList[0];
    EXPECT_TRUE(boss.GetBossBool());
    EXPECT_EQ(boss.scale, BattleEnemy::bossSize);
    EXPECT_FLOAT_EQ(boss.bcs.speed, 3);
}

TEST_F(SpawnTest, ProgressCountsFinishedRows) {
    SetRows({Row(0, 100, 1, 1, 0, 0.5f), Row(0, 100, 1, 1, 60, 1)});
    panel->PanelInit(0);
    app_.Seconds(2);
    for (auto& enemy : Enemies().battleEnemieList) enemy->Damage(enemy->bcs.nowHp);
    app_.Frames(1);
    // One of two rows is finished. The field is empty, but the second row starts only at 60 s, so
    // the stage is not over.
    EXPECT_FLOAT_EQ(Enemies().GetWaveProgress(), 0.5f);
    EXPECT_TRUE(Enemies().battleEnemieList.empty());
    EXPECT_FALSE(Enemies().CheckAllEnemyDestroyed());
}

TEST_F(SpawnTest, OnlyTheStagesRowsSpawn) {
    SetRows({Row(0, 100, 1, 2, 0, 0.1f), Row(1, 101, 1, 5, 0, 0.1f), Row(0, 102, 1, 1, 0, 0.1f)});
    panel->PanelInit(0);
    EXPECT_EQ(Enemies().createList->size(), 2u);
    app_.Seconds(1);
    EXPECT_EQ(Enemies().battleEnemieList.size(), 3u);
}

struct AverageCase {
    std::vector<MapMaster> rows;
    int average;
};

TEST_F(SpawnTest, TheAverageLevelIsPerOrdinaryRowTruncated) {
    // Levels 5 and 6 average 5.5, cut to 5. A boss row is ignored beside ordinary ones, so 3 and 8
    // give 5 despite the 900, but a stage with only a boss takes the boss's level.
    const AverageCase cases[] = {
        {{Row(0, 100, 5, 10, 0, 1), Row(0, 100, 6, 1, 0, 1)}, 5},
        {{Row(0, 100, 40, 1, 0, 1, 1)}, 40},
        {{Row(0, 100, 3, 1, 0, 1), Row(0, 100, 900, 1, 0, 1, 1), Row(0, 100, 8, 1, 0, 1)}, 5},
    };
    for (const auto& c : cases) {
        SetRows(c.rows);
        panel->PanelInit(0);
        EXPECT_EQ(Enemies().stageEnemyAverageLevel, c.average);
        panel->BattleClose();
    }
}

TEST_F(SpawnTest, OrdinaryEnemiesAreSizedByLevelAgainstTheAverage) {
    SetRows({Row(0, 100, 10, 1, 0, 1)});
    panel->PanelInit(0);
    // Against an average of 10, levels 5 and 10 share the size 1.2. Twice the average gives 2.0,
    // but three times gives 2.3 and not 3.
    const std::pair<int, float> cases[] = {{5, 1.2f}, {10, 1.2f}, {20, 2.0f}, {30, 2.3f}};
    for (auto [level, size] : cases) {
        BattleEnemy& enemy = PlaceEnemy({0, 0}, 100, level);
        EXPECT_FLOAT_EQ(enemy.CalcEnemySize().x, size) << level;
    }
}

TEST_F(SpawnTest, PausingFreezesTheWaitsAndSpeedShortensThem) {
    SetRows({Row(0, 100, 1, 1, 3, 1)});
    panel->PanelInit(0);
    panel->SetTimeScale(0);
    app_.Seconds(10);
    EXPECT_TRUE(Enemies().battleEnemieList.empty());
    panel->SetTimeScale(2);
    // Start 3 and interval 1 make 4 game seconds, or 2 s at double speed; the extra 0.05 s allows
    // for the frame boundaries.
    app_.Seconds(2.05f);
    EXPECT_EQ(Enemies().battleEnemieList.size(), 1u);
}

TEST_F(SpawnTest, TheFieldIsClearedWhenTheScreenCloses) {
    SetRows({Row(0, 100, 1, 3, 0, 0.2f)});
    panel->PanelInit(0);
    app_.Seconds(1);
    ASSERT_EQ(Enemies().battleEnemieList.size(), 3u);
    panel->BattleClose();
    app_.Frames(1);
    EXPECT_EQ(Enemies().enemyParent->ChildCount(), 0);
    EXPECT_FALSE(Enemies().createList.has_value());
    // With no stage open the progress is -1, which tells it apart from a stage that has just begun
    // at 0.
    EXPECT_FLOAT_EQ(Enemies().GetWaveProgress(), -1);
}

}  // namespace
