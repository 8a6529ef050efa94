#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "combat/BattleActiveAction.h"

namespace {

using A = BattleActiveAction;

// Fire attacking tree (1.5), attack 100, defence 0.2, training attack level 5.
struct DamageCase {
    bool critical;
    float spread;
    int floor;
    int expected;
};

TEST(DamageFormula, WorkedExampleWithTrainingLevelFive) {
    const float addAtk = 5.0f / 100.0f + 1.0f;
    const DamageCase cases[] = {
        {false, 1.0f, 0, 126},
        {true, 1.0f, 0, 188},
        {false, 0.92f, 1, 115},
        {false, 1.08f, 0, 136},
    };
    for (const auto& c : cases) {
        const int before = A::BeforeDamage(c.critical ? 1.5f : 1.0f, 100, 0.2f);
        EXPECT_EQ(A::FinalDamage(before, addAtk, 1.5f, c.spread, c.floor), c.expected) << c.critical << " " << c.spread;
    }
}

TEST(DamageFormula, FloorAndDefenceLimits) {
    // Full defence leaves the 0-or-1 floor; a truncated 0.9999 is 0 before the floor.
    EXPECT_EQ(A::FinalDamage(A::BeforeDamage(1, 500, 1.0f), 1, 1, 1.08f, 0), 0);
    EXPECT_EQ(A::FinalDamage(A::BeforeDamage(1, 500, 1.0f), 1, 1, 1.08f, 1), 1);
    EXPECT_EQ(A::FinalDamage(A::BeforeDamage(1, 500, 0), 1, 1, 1.0f, 1), 500);
    // Light on light halves, fire on fire is plain.
    EXPECT_EQ(A::FinalDamage(100, 1, A::ATTRIBUTE_ATK_RATE_LIST[3][3], 1.0f, 0), 50);
    EXPECT_EQ(A::FinalDamage(100, 1, A::ATTRIBUTE_ATK_RATE_LIST[0][0], 1.0f, 0), 100);
}

TEST(DamageFormula, AffinityMatrixIsACycleAndAPair) {
    const auto& k = A::ATTRIBUTE_ATK_RATE_LIST;
    // fire > tree > water > fire, light <> darkness; the two groups are neutral to each other.
    const int beats[][2] = {{0, 2}, {2, 1}, {1, 0}, {3, 4}, {4, 3}};
    for (auto [a, d] : beats) EXPECT_EQ(k[a][d], 1.5f) << a << " on " << d;
    for (int a = 0; a < 3; ++a) {
        for (int d = 3; d < 5; ++d) EXPECT_EQ(k[a][d], 1.0f);
    }
}

class CriticalTest : public BattleFixture {};

// The factor is the table's [attacker][defender] entry: with the spread of 0.92 to 1.08 the
// three factors give damage ranges apart, so a swapped or shifted index lands outside.
TEST_F(CriticalTest, TheAffinityComesFromTheAttackerRowAndTheDefenderColumn) {
    OpenQuietBattle();
    A& table = *panel->battleActiveAction;
    const auto& k = A::ATTRIBUTE_ATK_RATE_LIST;
    for (int attacker = 0; attacker < 5; ++attacker) {
        Row(0).Attribute = attacker;
        BattleCharacter& unit = PlaceUnit(0, 0);
        for (int defender = 0; defender < 5; ++defender) {
            Row(100).Attribute = defender;
            BattleEnemy& enemy = PlaceEnemy({0, 0});
            for (int draw = 0; draw < 20; ++draw) {
                const int damage = table.CalcAttributeAndRandomRateDamage(unit, enemy, 1000);
                EXPECT_GE(damage, static_cast<int>(1000 * k[attacker][defender] * 0.92f) - 1)
                    << attacker << " on " << defender;
                EXPECT_LE(damage, static_cast<int>(1000 * k[attacker][defender] * 1.08f) + 1)
                    << attacker << " on " << defender;
            }
        }
    }
}

TEST_F(CriticalTest, ChanceFollowsTheBonus) {
    A& table = *panel->battleActiveAction;
    auto share = [&table] {
        int criticals = 0;
        for (int i = 0; i < 20000; ++i) criticals += table.GetCriticalHit() ? 1 : 0;
        return criticals / 20000.0;
    };
    Modifiers().ADD_CRITICAL_RATE = 1;
    EXPECT_NEAR(share(), 0.03, 0.006);
    Modifiers().ADD_CRITICAL_RATE = 2;
    EXPECT_EQ(share(), 1.0);
    Modifiers().ADD_CRITICAL_RATE = 1;
    EXPECT_FLOAT_EQ(table.GetCriticalRate(true), 1.5f);
    EXPECT_FLOAT_EQ(table.GetCriticalRate(false), 1.0f);
}

}  // namespace
