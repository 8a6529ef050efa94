/*
 * Runs the enemy field alone under the app root and checks what it reports to the battle around
 * it. SetUp hands it a context, sounds, an event receiver, a clock and a battle flag, then builds
 * it from the layout. Stage replaces the map rows and starts the spawning, after which the tests
 * let app time pass and reach into the field's enemy list. Reports land as strings in one vector,
 * so a single comparison checks their content, their number and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattleLayout.h"
#include "battle/BattleSounds.h"
#include "battle/EnemyFieldEvents.h"
#include "battle/StandaloneBattleContext.h"
#include "data/MapMaster.h"
#include "engine/App.h"
#include "support/TestApp.h"

namespace {

// Everything the field tells the battle, in order.
class RecordingBattle : public EnemyFieldEvents, public BattleSounds {
public:
    // Kills and infinite stage reports carry their number after a space, as in "killed 61".
    std::vector<std::string> events;

    void EnemyAtGoal() override { events.push_back("goal"); }
    void EnemyKilled(int level) override { events.push_back("killed " + std::to_string(level)); }
    void AllEnemiesDefeated() override { events.push_back("all defeated"); }
    void BossWarning() override { events.push_back("boss"); }
    void MugenStageReached(int stage) override { events.push_back("reached " + std::to_string(stage)); }
    void MugenStageBegins(int stage) override { events.push_back("begins " + std::to_string(stage)); }
    void MugenStageCleared(int stage) override { events.push_back("cleared " + std::to_string(stage)); }
    // Sounds are swallowed, so that the list holds field events alone.
    void PlayBGM(int) override {}
    void StopBGM() override {}
    void PlaySystemSE(int) override {}
    void PlayBattleSE(int) override {}
    void PlayLongSE(int) override {}
};

// The enemy field alone: no battle screen around it, only the services it is given.
class EnemyFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        BattleEnemyField::Services services;
        // The services hold addresses of the fixture's own members, so a test can refill the map
        // table or flip isBattleNow later and the field sees the change.
        services.context = &context;
        services.sounds = &battle;
        services.events = &battle;
        // The clock is shared, not copied: setting timeScale on the fixture's clock slows or stops
        // the field.
        services.clock = clock;
        services.isBattleNow = &isBattleNow;
        field = app.root().Add<BattleEnemyField>(std::move(services));
        const BattleLayout layout = BattleLayout::Load();
        field->Build(layout);
        field->BuildNumberPools(layout);
    }

    // Makes the given rows the whole of stage 0. Nothing has to be on the road when this returns;
    // the enemies come as time passes, so callers advance the app before they look at the list.
    void Stage(std::vector<MapMaster> rows) {
        context.mapTable.masters.clear();
        for (auto& row : rows) context.mapTable.masters.push_back(std::make_shared<MapMaster>(row));
        field->CreateEnemy(0);
    }
    // The short interval brings two enemies out within half a second. Fields not set here keep the
    // defaults of MapMaster.
    static MapMaster Row(int level, int amount, int boss = 0) {
        MapMaster row;
        row.CharacterNumber = 100;
        row.Level = level;
        row.Amount = amount;
        row.Interval = 0.1f;
        row.Boss = boss;
        return row;
    }

    TestApp app;
    StandaloneBattleContext context;
    RecordingBattle battle;
    // Members are initialized in the order they are declared, so app is already built when
    // eng::App::Get() is called here.
    std::shared_ptr<eng::TimeSource> clock = std::make_shared<eng::TimeSource>(eng::App::Get().clock);
    bool isBattleNow = true;
    BattleEnemyField* field = nullptr;
};

TEST_F(EnemyFieldTest, AKillReportsItsLevelAndTheLastOneEndsTheStageOnce) {
    Stage({Row(30, 1), Row(61, 1)});
    app.Seconds(0.5f);
    ASSERT_EQ(field->battleEnemieList.size(), 2u);
    // The later enemy is killed first, since a kill shortens the list and would move it down from
    // index 1.
    field->battleEnemieList[1]->Damage(1000000);
    field->battleEnemieList[0]->Damage(1000000);
    EXPECT_EQ(battle.events, (std::vector<std::string>{"killed 61", "killed 30", "all defeated"}));
    EXPECT_EQ(field->killCount, 2);
}

TEST_F(EnemyFieldTest, AnEnemyAtTheGoalCostsALifeAndLeavesTheRoad) {
    // Two enemies, so that one arrival does not also clear the stage: the only event expected is
    // the goal, with no kill reported for it.
    Stage({Row(1, 2)});
    app.Seconds(0.5f);
    ASSERT_EQ(field->battleEnemieList.size(), 2u);
    BattleEnemy& runner = *field->battleEnemieList[0];
    runner.position = field->enemyPositionList[3]->position;
    runner.moveCount = 3;
    app.Frames(1);
    EXPECT_EQ(battle.events, std::vector<std::string>{"goal"});
    EXPECT_EQ(field->battleEnemieList.size(), 1u);
}

TEST_F(EnemyFieldTest, EnemiesFollowTheGivenClockAndStandStillWhileTheBattleDoesNot) {
    Stage({Row(1, 1)});
    app.Seconds(0.5f);
    ASSERT_EQ(field->battleEnemieList.size(), 1u);
    BattleEnemy& walker = *field->battleEnemieList[0];
    // The app's own clock runs on during this second, so standing still shows that the field
    // follows the clock it was given.
    clock->timeScale = 0;
    const eng::Vec2 paused = walker.position;
    app.Seconds(1);
    EXPECT_EQ(walker.position, paused);
    // With the clock running again, the battle flag alone has to hold the enemy.
    clock->timeScale = 1;
    isBattleNow = false;
    app.Seconds(1);
    EXPECT_EQ(walker.position, paused);
    // Both holds are off now. Movement here shows that the enemy was able to walk all along and
    // the earlier checks meant something.
    isBattleNow = true;
    app.Seconds(1);
    EXPECT_NE(walker.position, paused);
}

TEST_F(EnemyFieldTest, ABossIsAnnouncedBeforeItComes) {
    Stage({Row(5, 1, 1)});
    app.Seconds(1);
    EXPECT_EQ(battle.events, std::vector<std::string>{"boss"});
    EXPECT_TRUE(field->battleEnemieList.empty());
    // Five seconds in all: the warning came within the first, the boss itself by the fifth.
    app.Seconds(4);
    EXPECT_EQ(field->battleEnemieList.size(), 1u);
}

}  // namespace
