/*
 * Checks the arithmetic and parsing of a character table row: level from experience, player and
 * enemy status values, the copy of table data and the gacha group list. Tests fill a row by hand,
 * call one of its init or calculation methods and read the results from the row's own fields.
 * CalcLevel also stores the cost of the next step and the remainder, so it has to run before
 * anything that reads them. Expected values are mostly whole numbers after truncation, which makes
 * them sensitive to float precision.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/CharacterMaster.h"
#include "data/SaveData.h"

namespace {

CharacterMaster Rarity(int rareRate) {
    CharacterMaster row;
    row.RareRate = rareRate;
    return row;
}

TEST(CharacterMasterTest, LevelCurveExamples) {
    struct Case {
        // nextNeedCost is the whole price of the step to the next level, and amariCost is what is
        // still missing from it.
        int rarity, exp, level, nextNeedCost, amariCost;
    };
    // At rarity 0 the first steps cost 30 and 31, so level 3 starts at 61. Experience 62 is one
    // point into the step of 32 and leaves 31. Negative experience counts as none.
    const Case cases[] = {
        {0, 0, 1, 30, 30},    {0, -50, 1, 30, 30},  {0, 29, 1, 30, 1},    {0, 30, 2, 31, 31},     {0, 61, 3, 32, 32},
        {0, 62, 3, 32, 31},   {4, 0, 1, 50, 50},    {4, 50, 2, 54, 54},   {0, 306, 10, 39, 39},   {1, 386, 9, 51, 1},
        {1, 387, 10, 54, 54}, {2, 454, 10, 67, 67}, {3, 540, 10, 84, 84}, {4, 628, 10, 102, 102},
    };
    for (const Case& c : cases) {
        CharacterMaster row = Rarity(c.rarity);
        EXPECT_EQ(row.CalcLevel(c.exp), c.level) << c.rarity << " " << c.exp;
        EXPECT_EQ(row.nextNeedCost, c.nextNeedCost) << c.rarity << " " << c.exp;
        EXPECT_EQ(row.amariCost, c.amariCost) << c.rarity << " " << c.exp;
    }
}

TEST(CharacterMasterTest, EachLevelCostsMoreByTheRarityFactor) {
    const std::vector<int> firstCosts[] = {
        {30, 31, 32, 33, 34, 35}, {35, 37, 39, 41, 43, 45}, {40, 42, 44, 47, 50, 53},
        {45, 48, 51, 55, 59, 63}, {50, 54, 58, 63, 68, 74},
    };
    for (int rarity = 0; rarity < 5; ++rarity) {
        CharacterMaster row = Rarity(rarity);
        int exp = 0;
        for (size_t step = 0; step < firstCosts[rarity].size(); ++step) {
            EXPECT_EQ(row.CalcLevel(exp), static_cast<int>(step) + 1);
            EXPECT_EQ(row.nextNeedCost, firstCosts[rarity][step]) << "rarity " << rarity << " step " << step;
            // Paying exactly one step lands on the first point of the next level: rarity 1 is
            // asked at 0, 35 and 72. An off-by-one in the threshold shows here.
            exp += row.nextNeedCost;
        }
    }
}

TEST(CharacterMasterTest, TheTopLevelHasNoNextStep) {
    SaveData save;
    // More than any step could cost, so the refusal below comes from the top level and not from a
    // lack of means.
    save.expMeet = INT_MAX;
    for (int exp : {INT_MAX, 2000000000}) {
        CharacterMaster row = Rarity(4);
        EXPECT_EQ(row.CalcLevel(exp), 120);
        // -1 marks that there is no next step; code that does sums with these fields has to test
        // for it first.
        EXPECT_EQ(row.nextNeedCost, -1);
        EXPECT_EQ(row.amariCost, -1);
        EXPECT_EQ(row.GetNextExpText(), "---");
        EXPECT_FALSE(row.CheckLevelUpEnable(save));
        EXPECT_EQ(row.CalcExpRate(), 0.0f);
    }
    CharacterMaster row = Rarity(0);
    // Experience 40 is level 2 with 10 of 31 points done, so 21 are missing while the text still
    // says 31.
    row.CalcLevel(40);
    EXPECT_EQ(row.GetNextExpText(), "31");  // the whole step, not the missing rest
    save.expMeet = 31;
    EXPECT_TRUE(row.CheckLevelUpEnable(save));
    save.expMeet = 30;
    EXPECT_FALSE(row.CheckLevelUpEnable(save));
}

TEST(CharacterMasterTest, StatusInitAddsTrainingAndDuplicatesInSinglePrecision) {
    struct Case {
        int plusAmount, kisoAtkPowerLevel, atk;
    };
    // DefaultAtk 100, UpAtk 2.5, level 1: 100 + 2.
    const Case cases[] = {{0, 0, 102}, {100, 0, 204}, {1, 0, 103}, {-1, 0, 100}, {0, 2, 122}};
    for (const Case& c : cases) {
        SaveData save;
        // Creates the per-character save entries; without them there is no entry 7 to write to or
        // for StatusInit to read.
        save.FillFirstRun(false);
        save.characterSaveDataList[7]->plusAmount = c.plusAmount;
        save.kisoAtkPowerLevel = c.kisoAtkPowerLevel;
        CharacterMaster row;
        row.SaveNumber = 7;
        row.DefaultAtk = 100;
        row.UpAtk = 2.5f;
        row.StatusInit(save);
        EXPECT_EQ(row.level, 1);
        EXPECT_EQ(row.atk, c.atk) << c.plusAmount << " " << c.kisoAtkPowerLevel;
        EXPECT_EQ(row.hp, 0);
    }

    SaveData save;
    save.FillFirstRun(false);
    save.kisoSpeedLevel = 3;
    save.kisoSpeedPercent = 10;
    CharacterMaster row;
    row.Speed = 1;
    row.StatusInit(save);
    // An exact comparison, so a change in the order or precision of the multiplications can break
    // it.
    EXPECT_EQ(row.kisoSpeed, 1.43f);

    // One past the last valid index; the row has to fail with an exception instead of reading
    // beyond the list.
    row.SaveNumber = SaveData::CHARACTER_AMOUNT;
    EXPECT_THROW(row.StatusInit(save), std::out_of_range);
}

TEST(CharacterMasterTest, EnemyStatusInitTruncatesSinglePrecisionProducts) {
    CharacterMaster row;
    row.DefaultHp = 100;
    row.UpHp = 10.5f;
    row.DefaultAtk = 40;
    row.UpAtk = MasterBase::ParseFloat("0.7");
    row.DefaultDef = 0.25f;
    row.Speed = 4;
    row.EnemyStatusInit(10);
    EXPECT_EQ(row.level, 10);
    // Growth is multiplied by the full level, not by level minus one: 100 + 10.5 × 10 = 205.
    EXPECT_EQ(row.hp, 205);
    // 0.7f × 10 rounds to 7 in single precision; widened to double it would truncate to 6.
    EXPECT_EQ(row.atk, 47);
    // Defence and speed are taken from the table as they are and do not grow with the level.
    EXPECT_EQ(row.def, 0.25f);
    EXPECT_EQ(row.kisoSpeed, 4.0f);
    EXPECT_EQ(row.GetLevelText(), "Lv.10");
}

TEST(CharacterMasterTest, CopyCSVDataTakesTheTableValuesOnly) {
    CharacterMaster row;
    row.SaveNumber = 120;
    row.Not = 1;
    row.CharacterNumber = 121;
    row.Attribute = 3;
    row.GatyaGroup = "99";
    row.ImagePass = "chara_120";
    row.CharacterName = "Gloom";  // already English on an English device
    row.CharacterName_en = "Gloom";
    row.ActiveAction = 17;
    row.Cost = 9;
    row.Speed = 2.5f;
    row.CoolTime = 1.5f;
    row.AtkRange = 4;
    row.DefaultHp = 500;
    row.DefaultAtk = 60;
    row.DefaultDef = 0.3f;
    row.UpHp = 12.5f;
    row.UpAtk = 1.25f;
    row.RareRate = 2;
    row.DataInit();
    // Together with DataInit this fills the derived fields, so the zeros and the empty list
    // expected in the copy show that they were not carried over.
    row.EnemyStatusInit(8);

    const auto copy = row.CopyCSVData();
    EXPECT_EQ(copy->SaveNumber, 120);
    EXPECT_EQ(copy->CharacterNumber, 121);
    EXPECT_EQ(copy->Attribute, 3);
    EXPECT_EQ(copy->GatyaGroup, "99");
    EXPECT_EQ(copy->ImagePass, "chara_120");
    EXPECT_EQ(copy->CharacterName, "Gloom");
    EXPECT_EQ(copy->ActiveAction, 17);
    EXPECT_EQ(copy->Cost, 9);
    EXPECT_EQ(copy->Speed, 2.5f);
    EXPECT_EQ(copy->CoolTime, 1.5f);
    EXPECT_EQ(copy->AtkRange, 4);
    EXPECT_EQ(copy->DefaultHp, 500);
    EXPECT_EQ(copy->DefaultAtk, 60);
    EXPECT_EQ(copy->DefaultDef, 0.3f);
    EXPECT_EQ(copy->UpHp, 12.5f);
    EXPECT_EQ(copy->UpAtk, 1.25f);
    EXPECT_EQ(copy->RareRate, 2);
    EXPECT_EQ(copy->Not, 0);
    EXPECT_EQ(copy->CharacterName_en, "");
    EXPECT_EQ(copy->level, 0);
    EXPECT_EQ(copy->hp, 0);
    EXPECT_EQ(copy->atk, 0);
    // A copy has no parsed groups, so it needs its own DataInit before the list can be used.
    EXPECT_TRUE(copy->gatyaGroupList.empty());
    EXPECT_NE(copy.get(), &row);
}

TEST(CharacterMasterTest, DataInitParsesTheGachaGroups) {
    struct Case {
        std::string groups;
        std::vector<int> list;
    };
    for (const Case& c : {Case{"1_3", {1, 3}}, Case{"2", {2}}, Case{"1_2_3", {1, 2, 3}}}) {
        CharacterMaster row;
        row.GatyaGroup = c.groups;
        row.DataInit();
        EXPECT_EQ(row.gatyaGroupList, c.list) << c.groups;
    }
    // A missing number before, after or between the separators is an error, as is a piece that is
    // not a number. None of them is skipped silently.
    for (const std::string bad : {"", "1_", "_1", "1__2", "a"}) {
        CharacterMaster row;
        row.GatyaGroup = bad;
        EXPECT_THROW(row.DataInit(), std::invalid_argument) << bad;
    }
}

}  // namespace
