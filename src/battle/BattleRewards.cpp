/*
 * Computes what a battle pays and later books it into the player's record. StageEnd,
 * MugenStageClear and MugenEnd turn collected amounts or stage numbers into a BattleOutcome
 * without touching any save; Apply is the step that writes one into SaveData. A gift travels in
 * the outcome as an index, which GiveGift checks against the counts before Apply looks it up.
 */
#include "battle/BattleRewards.h"

#include <algorithm>

#include "data/PriceMath.h"
#include "data/SaveData.h"
#include "data/StageGiftMaster.h"

// The division is on integers, so meat rises by one every 30 levels: level 29 pays 5, level 45
// pays 6.
BattleRewards::Collected BattleRewards::Kill(int level, float roll) { return {1, level / 30 + 5, roll <= 2 ? 3 : 0}; }

BattleOutcome BattleRewards::StageEnd(const Collected& collected, bool isWon, int mapNumber, bool stageCleared,
                                      const GiftChoice& gift) {
    BattleOutcome outcome;
    outcome.gold = collected.gold;
    outcome.expMeet = collected.expMeet;
    outcome.crystal = collected.crystal;
    // A defeat returns before the map bonus and the gift, yet keeps its crystals in full; 7 meat
    // become 3.
    if (!isWon) {
        outcome.gold = 0;
        outcome.expMeet /= 2;
        return outcome;
    }
    outcome.stageClear = true;
    // The bonus goes in before the halving, so a replay halves it too: 25 gold on map 3 make 55,
    // then 27.
    outcome.gold += mapNumber * 10;
    if (stageCleared) {
        outcome.gold /= 2;
        outcome.expMeet /= 2;
    } else {
        GiveGift(outcome, gift);
    }
    return outcome;
}

void BattleRewards::GiveGift(BattleOutcome& outcome, const GiftChoice& choice) {
    if (!choice.gift) return;
    const int number = choice.gift->RewardNumber;
    switch (choice.gift->RewardSyurui) {
        case 1:
            outcome.crystal += GET_CRYSTAL_AMOUNT;
            break;
        case 2:
            // A number outside the list leaves the outcome without this gift.
            if (number >= 0 && number < choice.characterCount) outcome.giftCharacter = number;
            break;
        case 3:
            if (number >= 0 && number < choice.itemCount) outcome.giftItem = number;
            break;
        default:
            break;
    }
}

BattleOutcome BattleRewards::MugenStageClear(const Collected& collected, int mugenStage) {
    BattleOutcome outcome;
    outcome.kind = BattleOutcome::Kind::MugenStageClear;
    outcome.gold = collected.gold;
    outcome.expMeet = collected.expMeet;
    outcome.crystal = collected.crystal;
    outcome.mugenStage = mugenStage;
    return outcome;
}

int BattleRewards::MugenRunBonus(int nowMugenStage, int startMugenStage) {
    return 10 * std::max(0, nowMugenStage - startMugenStage);
}

BattleOutcome BattleRewards::MugenEnd(int nowMugenStage, int startMugenStage) {
    BattleOutcome outcome;
    outcome.kind = BattleOutcome::Kind::MugenEnd;
    outcome.gold = MugenRunBonus(nowMugenStage, startMugenStage);
    return outcome;
}

bool BattleRewards::Apply(const BattleOutcome& outcome, SaveData& save) {
    save.gold = PriceMath::Add(save.gold, outcome.gold);
    // The sum is made in long long, since two large ints could overflow before the cap is applied.
    save.expMeet =
        static_cast<int>(std::min<long long>(kMaxExpMeet, static_cast<long long>(save.expMeet) + outcome.expMeet));
    save.crystal = PriceMath::Add(save.crystal, outcome.crystal);
    if (outcome.giftCharacter >= 0) {
        if (auto& record = save.characterSaveDataList.at(outcome.giftCharacter)) record->GetInit();
    }
    if (outcome.giftItem >= 0) save.getItemList.at(outcome.giftItem) = 1;
    // Equalling the record is not a new best. The pay is already booked here, so false does not
    // mean nothing was paid.
    if (outcome.kind != BattleOutcome::Kind::MugenStageClear || save.mugenRank >= outcome.mugenStage) return false;
    save.mugenRank = outcome.mugenStage;
    save.isUserDataNeedSend = true;
    return true;
}
