#pragma once

#include "battle/BattleOutcome.h"

class SaveData;
class StageGiftMaster;

// The rules of what a battle pays, apart from the result screen that shows it, and how the Home
// side applies a battle's outcome to the record.
class BattleRewards {
public:
    static constexpr int GET_CRYSTAL_AMOUNT = 100;
    static constexpr int kMaxExpMeet = 999999999;

    // What a battle collected from its kills while it ran.
    struct Collected {
        int gold = 0;
        int expMeet = 0;
        int crystal = 0;
    };
    // The gift rows a stage can point at.
    struct GiftChoice {
        const StageGiftMaster* gift = nullptr;
        int characterCount = 0;
        int itemCount = 0;
    };

    // What one kill of an enemy of `level` pays: a gold, meat by level, and three crystals when
    // the roll (0 to 100) is at most 2.
    static Collected Kill(int level, float roll);
    // A map stage's end. A win adds ten gold per map number; a replay then halves gold and meat,
    // a first win adds the stage's gift. A defeat pays no gold and half the meat.
    static BattleOutcome StageEnd(const Collected& collected, bool isWon, int mapNumber, bool stageCleared,
                                  const GiftChoice& gift);
    // One cleared stage of an infinite run pays what was collected since the last.
    static BattleOutcome MugenStageClear(const Collected& collected, int mugenStage);
    // An infinite run's end pays the run bonus: 10 gold per stage reached beyond the start stage.
    static int MugenRunBonus(int nowMugenStage, int startMugenStage);
    static BattleOutcome MugenEnd(int nowMugenStage, int startMugenStage);

    // Pays the outcome into the record (gold and crystals saturate, meat stops at kMaxExpMeet),
    // hands over its gift and keeps an infinite record; true when the record is a new best.
    static bool Apply(const BattleOutcome& outcome, SaveData& save);

private:
    static void GiveGift(BattleOutcome& outcome, const GiftChoice& choice);
};
