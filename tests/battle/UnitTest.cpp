/*
 * Checks the numbers of a single unit: attack, sale value, hit points, speed and range, and the
 * rule for fusing two units. Most tests build a BattleCharacterStatus directly from a small
 * character row, with no battle around it. The last one opens a battle in another language and
 * drops one unit on another to see the refusal reach the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleCharacterField.h"
#include "battle/BattleFixture.h"
#include "combat/BattleCharacterStatus.h"
#include "data/CharacterMaster.h"

namespace {

// The hit points and range class are fixed: 100 is the maximum the healing test expects, and class
// 2 gives a range of 460.
std::shared_ptr<CharacterMaster> RowWith(int saveNumber, int atk, int cost) {
    auto row = std::make_shared<CharacterMaster>();
    row->SaveNumber = saveNumber;
    row->atk = atk;
    row->Cost = cost;
    row->hp = 100;
    row->AtkRange = 2;
    return row;
}

TEST(BattleCharacterStatus, FusionMultipliesAttackAndDoublesTheSaleValue) {
    BattleCharacterStatus status;
    status.StatusInit(RowWith(0, 100, 10));
    // Each fusion multiplies by 2.2 and drops the fraction before the next: 484 becomes 1064.8,
    // kept as 1064, and that becomes 2340.8, kept as 2340.
    const int attack[] = {100, 220, 484, 1064, 2340};
    const int cost[] = {10, 20, 40, 80, 160};
    for (int level = 0; level <= 4; ++level) {
        EXPECT_EQ(status.nowFusionLevel, level);
        EXPECT_EQ(status.atk, attack[level]);
        EXPECT_EQ(status.GetNowCharacterCost(), cost[level]);
        status.BattleFusion();
    }
    // Fusion leaves what the summon button and the range show.
    EXPECT_EQ(status.cost, 10);
    EXPECT_FLOAT_EQ(status.GetNowAtkRange(), 460);

    BattleCharacterStatus fifteen;
    fifteen.StatusInit(RowWith(0, 1, 15));
    EXPECT_EQ(fifteen.GetNowCharacterCost() / 2, 7);
    fifteen.BattleFusion();
    fifteen.BattleFusion();
    // Half is taken after the doubling: 15 * 4 / 2 = 30, whereas four times the rounded 7 would
    // give only 28.
    EXPECT_EQ(fifteen.GetNowCharacterCost() / 2, 30);
}

TEST(BattleCharacterStatus, HitPointsStayWithinZeroAndTheMaximum) {
    BattleCharacterStatus status;
    status.StatusInit(RowWith(0, 1, 1));
    status.ChangeHp(-250);
    EXPECT_EQ(status.nowHp, 0);
    EXPECT_FLOAT_EQ(status.GetNowHpRate(), 0);
    EXPECT_TRUE(status.GetDeadBool());
    // Healing works from the clamped 0, not from -150, and stops at the maximum of 100.
    status.ChangeHp(1000);
    EXPECT_EQ(status.nowHp, 100);
    status.speed = -3;
    EXPECT_FLOAT_EQ(status.GetNowSpeed(), 0);
}

TEST(BattleCharacterStatus, TheAttackItemRaisesAttackByHalfTruncated) {
    BattleCharacterStatus status;
    status.StatusInit(RowWith(0, 101, 1));
    // 101 * 1.5 = 151.5, cut to 151.
    EXPECT_EQ(status.GetNowAtk(0.5f), 151);
    EXPECT_EQ(status.GetNowAtk(0), 101);
}

TEST(BattleCharacterStatus, FusesOnlyTheSameCharacterAtTheSameLevelBelowTheTop) {
    TestApp app;  // the caution's language comes from the running game
    std::vector<std::string> cautions;
    const std::function<void(const std::string&)> caution = [&cautions](const std::string& text) {
        cautions.push_back(text);
    };
    auto at = [](int saveNumber, int level) {
        BattleCharacterStatus s;
        s.StatusInit(RowWith(saveNumber, 100, 10));
        // The level is set directly without going through BattleFusion, so the attack stays at its
        // starting value; the fusion check is tested on number and level alone.
        s.nowFusionLevel = level;
        return s;
    };
    EXPECT_TRUE(at(3, 2).GetFusionEnable(at(3, 2), caution));
    EXPECT_FALSE(at(3, 2).GetFusionEnable(at(4, 2), caution));
    EXPECT_FALSE(at(3, 2).GetFusionEnable(at(3, 3), caution));
    // A wrong character or level is refused silently; only the top level, 4, produces a message.
    EXPECT_TRUE(cautions.empty());
    EXPECT_FALSE(at(3, 4).GetFusionEnable(at(3, 4), caution));
    EXPECT_EQ(cautions, (std::vector<std::string>{"Fusion limit."}));
    BattleCharacterStatus self = at(3, 1);
    // The check compares values and does not notice that both sides are the same object.
    EXPECT_TRUE(self.GetFusionEnable(self, caution));
}

class JapaneseCautionTest : public BattleFixture {
protected:
    JapaneseCautionTest() : BattleFixture(22) {}
};

TEST_F(JapaneseCautionTest, TheFusionLimitSpeaksTheDevicesLanguage) {
    OpenQuietBattle();
    PlaceUnit(0, 0).battleCharacterStatus->nowFusionLevel = 4;
    PlaceUnit(1, 0).battleCharacterStatus->nowFusionLevel = 4;
    // Both units match but are at the top level, so the drop is refused, the caution goes to the
    // context and the source slot keeps its unit.
    Slot(1).DropCheck(Slot(0));
    ASSERT_EQ(ctx->cautions, (std::vector<std::string>{"合成上限！"}));
    EXPECT_EQ(Slot(0).battleCharacterStatus->nowFusionLevel, 4);
}

}  // namespace
