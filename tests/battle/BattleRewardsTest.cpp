/*
 * Checks the reward rules as plain calculations, without a battle screen. StageEnd,
 * MugenStageClear and MugenEnd turn a result into a BattleOutcome without seeing the record. Apply
 * then adds the outcome to a SaveData and returns whether it set a new best, which the caller
 * hands to SavesNow to learn whether to save at once. Kill works out the pay for a single enemy.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/BattleRewards.h"
#include "data/SaveData.h"
#include "data/StageGiftMaster.h"

namespace {

using Kind = BattleOutcome::Kind;

// One finished stage: the inputs come first, then the outcome expected from them.
struct StageCase {
    const char* name;
    BattleRewards::Collected collected;
    bool won;
    int map;
    bool cleared;
    int giftKind;  // 0 none, 1 crystals, 2 character, 3 item
    int giftNumber;
    // What the record gains.
    int gold, expMeet, crystal;
    // The number of the gift, or -1 when the outcome carries none of that sort.
    int giftCharacter, giftItem;
    bool stageClear;
};

// The amounts as the result screen has always paid them.
const StageCase kStageCases[] = {
    {"first win, crystals", {20, 100, 3}, true, 2, false, 1, 0, 40, 100, 103, -1, -1, true},
    {"first win, no gift row", {7, 9, 0}, true, 0, false, 0, 0, 7, 9, 0, -1, -1, true},
    {"replay halves, no gift", {20, 100, 3}, true, 2, true, 1, 0, 20, 50, 3, -1, -1, true},
    {"replay rounds down", {5, 11, 0}, true, 3, true, 1, 0, 17, 5, 0, -1, -1, true},
    {"defeat: half the meat", {12, 41, 3}, false, 4, false, 1, 0, 0, 20, 3, -1, -1, false},
    {"defeat on a cleared stage", {12, 40, 0}, false, 4, true, 2, 5, 0, 20, 0, -1, -1, false},
    {"character gift", {1, 5, 0}, true, 0, false, 2, 5, 1, 5, 0, 5, -1, true},
    {"character out of range", {1, 5, 0}, true, 0, false, 2, 400, 1, 5, 0, -1, -1, true},
    {"item gift", {1, 5, 0}, true, 1, false, 3, 2, 11, 5, 0, -1, 2, true},
    {"item out of range", {1, 5, 0}, true, 1, false, 3, -1, 11, 5, 0, -1, -1, true},
};

// A first win pays the collected gold plus ten per map number: 20 + 2 * 10 = 40. A replay halves
// gold and meat, rounding down, as in (5 + 3 * 10) / 2 = 17 and 11 / 2 = 5, and gives no gift. A
// defeat pays no gold, half the meat and no gift; an already cleared stage does not halve the meat
// again. Collected crystals are paid in full in each case.
TEST(BattleRewards, AStageEndPaysWhatTheResultAlwaysPaid) {
    for (const auto& c : kStageCases) {
        StageGiftMaster gift;
        gift.RewardSyurui = c.giftKind;
        gift.RewardNumber = c.giftNumber;
        // Kind 0 stands for a stage without a gift row, passed as null. The two numbers limit the
        // characters and items, so character 400 and item -1 yield no gift.
        const BattleRewards::GiftChoice choice{c.giftKind ? &gift : nullptr, 300, 4};
        const BattleOutcome o = BattleRewards::StageEnd(c.collected, c.won, c.map, c.cleared, choice);
        EXPECT_EQ(o.kind, Kind::StageEnd) << c.name;
        EXPECT_EQ(o.gold, c.gold) << c.name;
        EXPECT_EQ(o.expMeet, c.expMeet) << c.name;
        EXPECT_EQ(o.crystal, c.crystal) << c.name;
        EXPECT_EQ(o.giftCharacter, c.giftCharacter) << c.name;
        EXPECT_EQ(o.giftItem, c.giftItem) << c.name;
        EXPECT_EQ(o.stageClear, c.stageClear) << c.name;
        // The end of a stage is saved without a new best, after a defeat too.
        EXPECT_TRUE(o.SavesNow(false)) << c.name;
    }
}

TEST(BattleRewards, AKillPaysAGoldMeatByLevelAndSometimesCrystals) {
    struct KillCase {
        int level;
        float roll;
        int gold, expMeet, crystal;
    };
    // Meat is 5 plus one for each full 30 levels: level 29 gives 5, level 30 gives 6 and level 600
    // gives 25. Three crystals drop on a roll up to and including 2, so 2.01 gives none.
    const KillCase cases[] = {
        {1, 50, 1, 5, 0}, {29, 0, 1, 5, 3}, {30, 2, 1, 6, 3}, {59, 2.01f, 1, 6, 0}, {600, 100, 1, 25, 0}};
    for (const auto& c : cases) {
        const BattleRewards::Collected pay = BattleRewards::Kill(c.level, c.roll);
        EXPECT_EQ(pay.gold, c.gold) << c.level;
        EXPECT_EQ(pay.expMeet, c.expMeet) << c.level;
        EXPECT_EQ(pay.crystal, c.crystal) << c.level << " rolled " << c.roll;
    }
}

// Gold, meat and crystals start at zero in this record, so the tests can compare totals with the
// amounts paid.
SaveData FirstRun() {
    SaveData save;
    save.FillFirstRun(false);
    return save;
}

TEST(BattleRewards, AppliedToARecordAStageEndPaysSaturatesAndGives) {
    SaveData save = FirstRun();
    // Only 5 below the largest int, so adding 40 without a limit would overflow. Meat has a cap of
    // its own and starts 3 below it.
    save.gold = INT_MAX - 5;
    save.expMeet = BattleRewards::kMaxExpMeet - 3;
    save.crystal = 10;
    BattleOutcome o;
    o.gold = 40;
    o.expMeet = 100;
    o.crystal = 103;
    // Character 0 is a real gift and must not be taken for none, which is -1.
    o.giftCharacter = 0;
    o.giftItem = 2;
    const int copies = save.characterSaveDataList[0]->plusAmount;
    EXPECT_FALSE(BattleRewards::Apply(o, save));
    EXPECT_EQ(save.gold, INT_MAX);
    EXPECT_EQ(save.expMeet, BattleRewards::kMaxExpMeet);
    EXPECT_EQ(save.crystal, 113);
    EXPECT_EQ(save.characterSaveDataList[0]->plusAmount, copies + 1);
    EXPECT_EQ(save.getItemList[2], 1);
    EXPECT_EQ(save.getItemList[1], 0);
}

struct MugenCase {
    int recordBefore;
    int stage;
    bool newRecord;
    int recordAfter;
};

TEST(BattleRewards, AnInfiniteRunPaysEachStageAndKeepsTheBest) {
    // Only a stage beyond the stored best sets a record; reaching the same stage again, 3 against
    // 3, does not.
    const MugenCase cases[] = {{0, 1, true, 1}, {3, 2, false, 3}, {3, 3, false, 3}, {3, 4, true, 4}};
    for (const auto& c : cases) {
        SaveData save = FirstRun();
        save.mugenRank = c.recordBefore;
        const BattleOutcome o = BattleRewards::MugenStageClear({26, 130, 3}, c.stage);
        EXPECT_EQ(BattleRewards::Apply(o, save), c.newRecord) << c.stage;
        EXPECT_EQ(save.mugenRank, c.recordAfter) << c.stage;
        // The record is marked for sending only when the best has changed.
        EXPECT_EQ(save.isUserDataNeedSend, c.newRecord) << c.stage;
        EXPECT_EQ(save.gold, 26);
        EXPECT_EQ(save.expMeet, 130);
        EXPECT_EQ(save.crystal, 3);
        // Paid at once, saved only with a new best or with the run's end.
        EXPECT_EQ(o.SavesNow(c.newRecord), c.newRecord) << c.stage;
    }
}

TEST(BattleRewards, AnInfiniteRunEndsWithTenGoldPerStageBeyondTheStart) {
    // Stage reached, starting stage, expected gold. From 1 to 4 pays 3 * 10 = 30, while 30 from a
    // start of 32 pays 0 instead of a negative amount.
    const int cases[][3] = {{1, 1, 0}, {4, 1, 30}, {2, 0, 20}, {30, 32, 0}};
    for (auto [reached, start, gold] : cases) {
        const BattleOutcome o = BattleRewards::MugenEnd(reached, start);
        EXPECT_EQ(o.kind, Kind::MugenEnd);
        EXPECT_EQ(o.gold, gold) << reached << " from " << start;
        EXPECT_EQ(o.expMeet + o.crystal, 0);
        SaveData save = FirstRun();
        save.mugenRank = 9;
        EXPECT_FALSE(BattleRewards::Apply(o, save));
        // The end of a run leaves the best alone even where stage 30 was reached against a stored
        // 9, since only cleared stages raise it.
        EXPECT_EQ(save.mugenRank, 9);
        EXPECT_TRUE(o.SavesNow(false));
    }
}

}  // namespace
