/*
 * Checks how the training attack level and supporter units turn into battle-wide bonuses, read
 * both as the text of the header badges and as the modifier values. A test opens a battle, changes
 * save data or places units, and then reads the result. CalcAddKouka is the step that turns unit
 * state into badges, so a change made after it stays invisible until the next recount. A summon
 * triggers that recount by itself, while a change of fusion level needs an explicit call.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleAddKouka.h"
#include "battle/BattleFixture.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/ItemManager.h"
#include "engine/Text.h"

namespace {

using A = BattleActiveAction;

class BonusTest : public BattleFixture {
protected:
    BattleAddKouka& Badge(int i) { return *panel->battleHeaderPanel->battleAddKoukaList[i]; }
    std::string BadgeText(int i) { return Badge(i).ActiveSelf() ? Badge(i).addAmountText->text : "hidden"; }
    // A unit of a supporter character of the given skill on a slot, at a fusion level.
    void Supporter(int slot, int character, int skill, int fusionLevel) {
        // The skill must be on the row before PlaceUnit, whose summon recounts the bonuses. The
        // fusion level is written after that recount, so callers run CalcAddKouka to have it
        // counted.
        Row(character).ActiveAction = skill;
        PlaceUnit(slot, character);
        Slot(slot).battleCharacterStatus->nowFusionLevel = fusionLevel;
    }
};

TEST_F(BonusTest, ABattleOpensAtTheTrainingBase) {
    Save().kisoAtkLevel = 0;
    OpenQuietBattle();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(BadgeText(i), "hidden");
    Save().kisoAtkLevel = 7;
    OpenQuietBattle();
    EXPECT_EQ(BadgeText(0), "+7%");
}

TEST_F(BonusTest, ABattleOpenedAfterAnotherStartsFromCleanModifiers) {
    OpenQuietBattle();
    Supporter(0, 10, 86, 2);
    Supporter(1, 11, 96, 1);
    Supporter(2, 12, 106, 0);
    Supporter(3, 13, 116, 3);
    panel->battleHeaderPanel->CalcAddKouka();
    panel->itemManager->Action0();
    panel->itemManager->Action1();
    Modifiers().totalHitCount = 12;
    // Guards the test: if the first battle had left the modifiers neutral, the checks on the
    // second one would prove nothing.
    ASSERT_GT(Modifiers().ADD_ATK_SPEED, 1);
    panel->BattleClose();
    Save().kisoAtkLevel = 4;
    OpenQuietBattle();
    const BattleModifiers& fresh = Modifiers();
    EXPECT_FALSE(fresh.IS_MUGEN_STAGE);
    // Training level 4 gives 1 + 4/100, the one modifier here that is expected to leave its
    // neutral value.
    EXPECT_FLOAT_EQ(fresh.ADD_ATK, 1.04f);
    EXPECT_FLOAT_EQ(fresh.ADD_ATK_SPEED, 1);
    EXPECT_FLOAT_EQ(fresh.ADD_CRITICAL_RATE, 1);
    EXPECT_FLOAT_EQ(fresh.ADD_CRITICAL_DAMAGE_RATE, 1);
    EXPECT_FLOAT_EQ(fresh.ADD_ATK_RATE_ITEM, 0);
    EXPECT_FLOAT_EQ(fresh.ENEMY_MANA_RATE, 0);
    EXPECT_EQ(fresh.totalHitCount, 0);
    ASSERT_TRUE(fresh.showCaution);
    fresh.showCaution("x");
    EXPECT_EQ(ctx->cautions, (std::vector<std::string>{"x"}));
    panel->BattleClose();
    panel->PanelInit(-1, BattleMode::Mugen);
    EXPECT_TRUE(Modifiers().IS_MUGEN_STAGE);
    panel->BattleClose();
    OpenQuietBattle();
    EXPECT_FALSE(Modifiers().IS_MUGEN_STAGE);
}

TEST_F(BonusTest, EveryTrainingLevelShowsItself) {
    for (int level = 1; level <= 300; ++level) {
        panel->setup.kisoAtkLevel = level;
        panel->battleHeaderPanel->CalcAddKouka();
        ASSERT_EQ(BadgeText(0), "+" + std::to_string(level) + "%") << level;
    }
}

struct SupportCase {
    int skill;
    int units;
    int fusionLevel;
    int badge;
    const char* text;
};

TEST_F(BonusTest, SupportersRaiseTheirBonusByFusionLevel) {
    const SupportCase cases[] = {
        {86, 1, 0, 0, "+3%"},     {95, 2, 0, 0, "+6%"},   {90, 1, 1, 0, "+6%"},    {100, 3, 4, 1, "+45%"},
        {106, 1, 0, 2, "+1%"},    {115, 1, 4, 2, "+5%"},  {85, 1, 4, 0, "hidden"}, {125, 1, 0, 3, "+3%"},
        {126, 1, 4, 3, "hidden"}, {120, 2, 2, 3, "+18%"},
    };
    for (const auto& c : cases) {
        OpenQuietBattle();
        // A unit gives its base percentage times (fusion level + 1). Three units of skill 100 at
        // level 4 give 3 × 3 × 5 = 45, and skill 115 has base 1, so level 4 gives 5. Skills 85 and
        // 126 lie just outside the supporter range.
        for (int u = 0; u < c.units; ++u) Supporter(u, 10 + u, c.skill, c.fusionLevel);
        panel->battleHeaderPanel->CalcAddKouka();
        EXPECT_EQ(BadgeText(c.badge), c.text) << "skill " << c.skill;
    }
    // Reads what the last case left behind: 2 units × 3 × 3 = 18 percent. Reordering the table
    // changes this value.
    EXPECT_FLOAT_EQ(Modifiers().ADD_CRITICAL_DAMAGE_RATE, 1.18f);
}

TEST_F(BonusTest, OnlySummonsAndSalesRecount) {
    OpenQuietBattle();
    Supporter(0, 10, 116, 0);  // the summon recounts: +3%
    EXPECT_EQ(BadgeText(3), "+3%");
    Slot(0).battleCharacterStatus->nowFusionLevel = 3;  // a fusion does not
    EXPECT_EQ(BadgeText(3), "+3%");
    Row(11).ActiveAction = 85;
    PlaceUnit(1, 11);  // a non-supporter's summon recounts the fused supporter
    EXPECT_EQ(BadgeText(3), "+12%");
    Slot(0).CharacterEmptyInit();
    panel->battleHeaderPanel->CalcAddKouka();  // as the sale does
    EXPECT_EQ(BadgeText(3), "hidden");
}

TEST_F(BonusTest, AttackSpeedBonusSpeedsTheCounter) {
    OpenQuietBattle();
    Row(0).kisoSpeed = 10;
    PlaceUnit(0, 0);
    PlaceEnemy(Slot(0).position + eng::Vec2{50, 0});
    // Set after PlaceUnit, because a summon recounts the bonuses. The counter then gains 10 × 1.5
    // per frame, 150 over ten frames.
    Modifiers().ADD_ATK_SPEED = 1.5f;
    app_.Frames(10);
    EXPECT_FLOAT_EQ(Slot(0).count, 150);
}

}  // namespace
