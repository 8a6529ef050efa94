/*
 * Checks which enemies a skill number aims at and which hit its bullets carry. One unit stands
 * among five enemies whose distance, progress, hit points and defence differ, so a target rule has
 * a known answer. Fire runs a skill through the action table and reads targets and hits back from
 * the bullet pool while the bullets are still waiting to fly. The tests compare these with the
 * rule table, and the skills whose hit depends on chance or on a boss have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/BattleFixture.h"

namespace {

using A = BattleActiveAction;
using Op = HitOperation::Operation;

// Five enemies around the unit, each first in some order:
//   near e1, lead e2, end e3, most HP e0, least HP e4, most defence e1, least defence e0;
//   lead order e2, e4, e0, e1, e3.
struct EnemySpec {
    float distance;
    // Copied to totalMoveDistance; the enemy that has walked furthest is the lead. The values 90,
    // 70, 50, 10 and 5 give the lead order above.
    float walked;
    int hp;
    float def;
};
constexpr EnemySpec kEnemies[5] = {
    {100, 50, 900, 0.02f}, {50, 10, 200, 0.50f}, {200, 90, 300, 0.20f}, {150, 5, 400, 0.30f}, {300, 70, 100, 0.10f},
};
// The enemies each of the ten target rules aims at, in firing order.
const std::vector<int> kRuleTargets[10] = {{1}, {2}, {3}, {0}, {4}, {1}, {0}, {2, 4}, {2, 4, 0}, {2, 4, 0, 1, 3}};

// The blocks of ten that share the target rules, with the hit every bullet carries.
struct Block {
    // The skill number is this plus the rule index: skill 42 is block 35 with rule 7 and aims at
    // the two leading enemies with the mana hit.
    int first;
    Op hit;
};
// Skills 20 to 34 and 85 are left out because they have no single fixed hit: the first group picks
// it by chance or by boss, and 85 fires nothing.
const Block kBlocks[] = {
    {0, &A::NormalAtkCallback},
    {10, &A::NoDefAtkCallback},
    {35, &A::NormalAtkAndAddManaCallback},
    {45, &A::NormalAtkAndSpeedDownCallback},
    {55, &A::NormalAtkAndSpeedStopCallback},
    {65, &A::NormalAtkAndReturnCallback},
    {75, &A::NormalAtkAndDefDownCallback},
    {86, &A::NormalAtkCallback},
    {96, &A::NormalAtkCallback},
    {106, &A::NormalAtkCallback},
    {116, &A::NormalAtkCallback},
};

class SkillTableTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        OpenQuietBattle();
        // The range has to reach the farthest enemy, 300 units away, because the last rule expects
        // all five as targets.
        Row(0).AtkRange = 4;
        unit = &PlaceUnit(0, 0);
        for (int i = 0; i < 5; ++i) {
            const EnemySpec& e = kEnemies[i];
            // Spread around the unit so distances, not directions, decide.
            const float angle = 0.9f * static_cast<float>(i);
            BattleEnemy& enemy =
                PlaceEnemy(unit->position + eng::Vec2{std::cos(angle), std::sin(angle)} * e.distance, 100, 10);
            enemy.totalMoveDistance = e.walked;
            enemy.bcs.nowHp = enemy.bcs.maxHp = e.hp;
            enemy.bcs.def = e.def;
            // The position in this list is the enemy number used in the rule table, so the order
            // of kEnemies must not change on its own.
            enemies.push_back(&enemy);
        }
    }

    struct Fired {
        int target;
        Op hit;
    };
    std::vector<Fired> Fire(int skill) {
        // Bullets from an earlier call would be counted as this skill's and could use up the pool.
        ClearBullets();
        // Has to run before Action, which aims at the enemies in this list.
        unit->GetTargetEnemyList();
        panel->battleActiveAction->Action(skill, *unit);
        std::vector<Fired> fired;
        for (Bullet* b : Bullets()) {
            // A target that is not one of the five gives index 5, which appears in no expected
            // list and so fails the comparison.
            const auto at = std::find(enemies.begin(), enemies.end(), Field().bulletPool->Target(*b));
            fired.push_back({static_cast<int>(at - enemies.begin()), Field().bulletPool->Hit(*b).operation});
        }
        return fired;
    }
    static std::vector<int> Targets(const std::vector<Fired>& fired) {
        std::vector<int> out;
        for (const auto& f : fired) out.push_back(f.target);
        return out;
    }

    BattleCharacter* unit = nullptr;
    std::vector<BattleEnemy*> enemies;
};

TEST_F(SkillTableTest, EveryBlockAimsByTheTenRulesAndCarriesItsHit) {
    for (const Block& block : kBlocks) {
        for (int rule = 0; rule < 10; ++rule) {
            const int skill = block.first + rule;
            const auto fired = Fire(skill);
            EXPECT_EQ(Targets(fired), kRuleTargets[rule]) << "skill " << skill;
            for (const auto& f : fired) EXPECT_TRUE(f.hit == block.hit) << "skill " << skill;
        }
    }
}

TEST_F(SkillTableTest, InstantKillSkillsAimLikeTheOthersAndRarelyKill) {
    int kills = 0;
    int bullets = 0;
    for (int round = 0; round < 40; ++round) {
        for (int rule = 0; rule < 10; ++rule) {
            const auto fired = Fire(20 + rule);
            EXPECT_EQ(Targets(fired), kRuleTargets[rule]) << "skill " << 20 + rule;
            for (const auto& f : fired) {
                EXPECT_TRUE(f.hit == &A::NormalAtkCallback || f.hit == &A::DeathAtkCallback);
                kills += f.hit == &A::DeathAtkCallback ? 1 : 0;
                ++bullets;
            }
        }
    }
    // One in a hundred, over 880 bullets.
    EXPECT_GT(kills, 0);
    // The limit is 4 percent of the bullets, four times the expected share, which leaves room for
    // chance.
    EXPECT_LT(kills, bullets / 25);
}

TEST_F(SkillTableTest, BossHuntersMultiplyOnlyAgainstALeadBoss) {
    // Ordered by skill: 30 multiplies by 1.5 and 34 by 5.
    const Op rates[5] = {&A::RateAtk150Callback, &A::RateAtk200Callback, &A::RateAtk250Callback, &A::RateAtk300Callback,
                         &A::RateAtk500Callback};
    for (int i = 0; i < 5; ++i) {
        auto fired = Fire(30 + i);
        ASSERT_EQ(Targets(fired), (std::vector<int>{2}));
        EXPECT_TRUE(fired[0].hit == &A::NormalAtkCallback) << "skill " << 30 + i << " on an ordinary lead";
        enemies[2]->isBoss = true;
        fired = Fire(30 + i);
        EXPECT_TRUE(fired[0].hit == rates[i]) << "skill " << 30 + i << " on a lead boss";
        // Put back so that the next skill meets an ordinary lead first.
        enemies[2]->isBoss = false;
    }
    // A boss second in line changes nothing.
    enemies[4]->isBoss = true;
    EXPECT_TRUE(Fire(33)[0].hit == &A::NormalAtkCallback);
}

TEST_F(SkillTableTest, InstantKillNeverTargetsABoss) {
    for (auto* enemy : enemies) enemy->isBoss = true;
    for (int round = 0; round < 300; ++round) {
        // Skill 29 aims at all five enemies, so 1500 bullets are checked. At one in a hundred,
        // about 15 would kill if bosses were not spared.
        for (const auto& f : Fire(29)) EXPECT_TRUE(f.hit == &A::NormalAtkCallback);
    }
}

TEST_F(SkillTableTest, SkillEightyFiveOnlySortsTheList) {
    EXPECT_TRUE(Fire(85).empty());
    std::vector<CombatEnemy*> order;
    for (auto& ref : unit->targetEnemyList) order.push_back(ref.get());
    // The list stays sorted by distance walked, furthest first, after the call.
    EXPECT_EQ(order, (std::vector<CombatEnemy*>{enemies[2], enemies[4], enemies[0], enemies[1], enemies[3]}));
}

TEST_F(SkillTableTest, ASpentPoolSkipsOnlyTheMissingBullets) {
    Field().bulletPool->maxCount = 2;
    // Skill 9 wants five bullets. With a cap of 2 the first two in firing order get them, so the
    // leading enemies are served.
    EXPECT_EQ(Targets(Fire(9)), (std::vector<int>{2, 4}));
    // Both bullets still in flight: a later firing gets none, and goes on once one is back.
    unit->GetTargetEnemyList();
    panel->battleActiveAction->Action(1, *unit);
    EXPECT_EQ(Bullets().size(), 2u);
    Bullets()[0]->SetActive(false);
    // Skill 8 wants three bullets and gets the one that came back, which makes two again.
    panel->battleActiveAction->Action(8, *unit);
    EXPECT_EQ(Bullets().size(), 2u);
}

TEST_F(SkillTableTest, SupportersFireAsTheirPlainCounterpart) {
    for (int skill = 86; skill < A::kSkillCount; ++skill) {
        // The rules repeat every ten skills from 86 on: skill 97 gives (97 - 86) % 10 = 1, the
        // lead enemy.
        EXPECT_EQ(Targets(Fire(skill)), kRuleTargets[(skill - 86) % 10]) << "skill " << skill;
    }
}

}  // namespace
