/*
 * Checks what the hit operations of the battle action table do to an enemy beyond plain damage:
 * weaker defence, slow and stop timers, push-back, instant kill, multiplied damage and mana. The
 * fixture opens a battle with one unit and one enemy, and tests call the operations directly on
 * that pair instead of launching bullets. No frames run in between, so timers do not count down
 * and effects can be read as exact sums. Random effects are checked by their frequency over many
 * hits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleFixture.h"
#include "battle/BattleResultPanel.h"

namespace {

using A = BattleActiveAction;

class HitEffectTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        OpenQuietBattle();
        unit = &PlaceUnit(0, 0);
        enemy = &PlaceEnemy(unit->position + eng::Vec2{100, 0}, 100, 10);
        // Enough hit points to survive thousands of hits; a dead enemy would stop taking the
        // effects that the tests count.
        enemy->bcs.nowHp = enemy->bcs.maxHp = 1000000000;
    }
    // The operation is a pointer to a member function, so it is called on the table object with
    // ->* and takes effect before the call returns.
    void HitTimes(HitOperation::Operation op, int times) {
        for (int i = 0; i < times; ++i) (panel->battleActiveAction.get()->*op)(*unit, *enemy);
    }
    A& Table() { return *panel->battleActiveAction; }

    BattleCharacter* unit = nullptr;
    BattleEnemy* enemy = nullptr;
};

TEST_F(HitEffectTest, DefenceDownKeepsNinetyFivePercentPerSurvivingHit) {
    enemy->bcs.def = 0.4f;
    HitTimes(&A::NormalAtkAndDefDownCallback, 10);
    float expected = 0.4f;
    // Multiplies step by step in float to round as repeated hits do. By hand, 0.4 × 0.95^10 is
    // about 0.2395.
    for (int i = 0; i < 10; ++i) expected = expected * 0.95f;
    EXPECT_FLOAT_EQ(enemy->bcs.def, expected);
    EXPECT_NEAR(enemy->bcs.def, 0.2395f, 0.0001f);
}

TEST_F(HitEffectTest, EffectRollsSucceedOneTimeInTen) {
    struct Case {
        HitOperation::Operation op;
        float BattleEnemy::*timer;
        float perSuccess;
    };
    const Case cases[] = {{&A::NormalAtkAndSpeedDownCallback, &BattleEnemy::slowTimer, 2.5f},
                          {&A::NormalAtkAndSpeedStopCallback, &BattleEnemy::moveStopTimer, 3.0f}};
    for (const auto& c : cases) {
        enemy->slowTimer = 0;
        enemy->moveStopTimer = 0;
        HitTimes(c.op, 3000);
        // Successes add up on the timer, so dividing by the time per success gives their number:
        // 300 slows leave 750, and 750 / 2.5 is 300. A timer that was merely restarted would give
        // 1.
        const float successes = enemy->*c.timer / c.perSuccess;
        EXPECT_NEAR(successes, 300, 60);
        EXPECT_FLOAT_EQ(std::round(successes), successes);
    }
}

TEST_F(HitEffectTest, PushBackSparesBosses) {
    int returns = 0;
    for (int i = 0; i < 1000; ++i) {
        // Set again before each hit, so that a zero afterwards can only come from this hit's
        // push-back.
        enemy->totalMoveDistance = 50;
        HitTimes(&A::NormalAtkAndReturnCallback, 1);
        returns += enemy->totalMoveDistance == 0 ? 1 : 0;
    }
    EXPECT_NEAR(returns, 100, 40);
    EXPECT_EQ(enemy->position, Enemies().enemyPositionList[0]->position);

    enemy->isBoss = true;
    for (int i = 0; i < 500; ++i) {
        enemy->totalMoveDistance = 50;
        HitTimes(&A::NormalAtkAndReturnCallback, 1);
        ASSERT_EQ(enemy->totalMoveDistance, 50);
    }
}

TEST_F(HitEffectTest, InstantKillShowsTheRemainingHitPointsAsACriticalNumber) {
    enemy->bcs.nowHp = 777;
    // Full defence would floor a normal hit to 0 or 1, so losing all 777 points shows that the
    // instant kill ignores defence.
    enemy->bcs.def = 1;
    HitTimes(&A::DeathAtkCallback, 1);
    EXPECT_EQ(enemy->bcs.nowHp, 0);
    EXPECT_TRUE(enemy->isDead);
    ASSERT_EQ(ActiveNumbers(*Enemies().damageTextPool_Critical), 1);
    EXPECT_EQ(Enemies().damageTextPool_Critical->pooledObjectList[0]->text, "777");
}

TEST_F(HitEffectTest, RateHitsMultiplyTheFlooredDamage) {
    // Full defence floors every hit to 0 or 1: a five-times hit deals 0 or 5.
    enemy->bcs.def = 1;
    bool seenFive = false;
    for (int i = 0; i < 200; ++i) {
        const int before = enemy->bcs.nowHp;
        HitTimes(&A::RateAtk500Callback, 1);
        const int dealt = before - enemy->bcs.nowHp;
        // A result of 5 needs the multiplication to come after the floor: 1 × 5. Multiplying first
        // would leave 0 before the floor and at most 1 after it.
        ASSERT_TRUE(dealt == 0 || dealt == 5) << dealt;
        seenFive = seenFive || dealt == 5;
    }
    EXPECT_TRUE(seenFive);
}

TEST_F(HitEffectTest, ManaHitAddsOnePlusAThousandthOfTheDamage) {
    Bar().nowMana = 0;
    Table().AddManaOfAtk(0);
    EXPECT_FLOAT_EQ(Bar().nowMana, 1);
    // The thousandth is kept as a fraction: 1 + 0.999 raises the mana from 1 to 2.999, and 2500
    // damage then adds 3.5.
    Table().AddManaOfAtk(999);
    EXPECT_FLOAT_EQ(Bar().nowMana, 2.999f);
    Table().AddManaOfAtk(2500);
    EXPECT_FLOAT_EQ(Bar().nowMana, 6.499f);
}

TEST_F(HitEffectTest, HitsOnAnEnemyAlreadyDeadThisFrameDoNotKillItAgain) {
    enemy->bcs.nowHp = 1;
    enemy->bcs.def = 0;
    BattleResultPanel& result = *panel->battleResultPanel;
    HitTimes(&A::NormalAtkAndDefDownCallback, 3);
    EXPECT_EQ(enemy->bcs.nowHp, 0);
    // Gold is counted at the kill, so a second kill by the remaining hits would raise it above 1.
    EXPECT_EQ(result.getGold, 1);
    // A dead enemy's defence is left alone.
    EXPECT_FLOAT_EQ(enemy->bcs.def, 0);
}

TEST_F(HitEffectTest, AnEmptySlotsHitsDoNothing) {
    Slot(0).CharacterEmptyInit();
    const int hp = enemy->bcs.nowHp;
    for (auto op : {&A::NormalAtkCallback, &A::NoDefAtkCallback, &A::DeathAtkCallback, &A::RateAtk300Callback,
                    &A::NormalAtkAndAddManaCallback, &A::NormalAtkAndReturnCallback}) {
        HitTimes(op, 1);
    }
    EXPECT_EQ(enemy->bcs.nowHp, hp);
}

TEST_F(HitEffectTest, NumbersAreSizedByKindAndSkippedWhenThePoolIsSpent) {
    Table().SetDamageText(true, 12, {0, 0});
    Table().SetDamageText(false, 34, {0, 0});
    EXPECT_EQ(Enemies().damageTextPool_Critical->pooledObjectList[0]->scale, (eng::Vec2{1, 1}));
    EXPECT_EQ(Enemies().damageTextPool->pooledObjectList[0]->scale, (eng::Vec2{0.75f, 0.75f}));

    // The two numbers shown above are still active, so a cap of 1 leaves nothing to hand out. The
    // hits must still deal their damage without a number.
    Enemies().damageTextPool->maxCount = 1;
    Enemies().damageTextPool_Critical->maxCount = 1;
    const int hp = enemy->bcs.nowHp;
    HitTimes(&A::NormalAtkCallback, 5);
    EXPECT_LT(enemy->bcs.nowHp, hp);
}

}  // namespace
