/*
 * Copies a character row into the live numbers of one fighter and from then on changes the copies:
 * hit points stay within 0..maxHp, and each fusion scales the attack and raises the level that the
 * cost and the next fusion check read.
 */
#include "combat/BattleCharacterStatus.h"

#include <algorithm>

#include "app/Ui.h"
#include "data/CharacterMaster.h"

void BattleCharacterStatus::StatusInit(std::shared_ptr<CharacterMaster> cm) {
    characterMaster = std::move(cm);
    nowFusionLevel = 0;
    level = characterMaster->level;
    cost = characterMaster->Cost;
    speed = characterMaster->kisoSpeed;
    atkRange = characterMaster->AtkRange;
    nowHp = maxHp = characterMaster->hp;
    atk = characterMaster->atk;
    def = characterMaster->def;
}

void BattleCharacterStatus::ChangeHp(int amount) {
    // Summed in 64 bits so that a huge amount cannot overflow before the clamp: with 30 of 100
    // left, -50 gives 0 and +90 gives 100.
    long long hp = static_cast<long long>(nowHp) + amount;
    nowHp = static_cast<int>(std::clamp<long long>(hp, 0, maxHp));
}

float BattleCharacterStatus::GetNowHpRate() {
    nowHp = std::max(0, nowHp);
    return static_cast<float>(nowHp) / static_cast<float>(maxHp);
}

float BattleCharacterStatus::GetNowAtkRange() const { return ATK_RANGE_LIST[characterMaster->AtkRange]; }

int BattleCharacterStatus::GetNowAtk(float addAtkRateItem) const {
    float rate = 1 + addAtkRateItem;
    return static_cast<int>(static_cast<float>(atk) * rate);
}

void BattleCharacterStatus::BattleFusion() {
    // The fraction is dropped at every fusion and the next one builds on the result: 7 becomes 15,
    // then 33.
    atk = static_cast<int>(static_cast<float>(atk) * 2.2f);
    nowFusionLevel += 1;
}

bool BattleCharacterStatus::GetFusionEnable(const BattleCharacterStatus& dropCharacterBcs,
                                            const std::function<void(const std::string&)>& showCaution) const {
    if (characterMaster->SaveNumber != dropCharacterBcs.characterMaster->SaveNumber) return false;
    if (nowFusionLevel != dropCharacterBcs.nowFusionLevel) return false;
    // Both levels are equal here, so testing one covers the pair.
    if (nowFusionLevel < MAX_FUSIONLEVEL) return true;
    if (showCaution) showCaution(ui::IsJapanese() ? "合成上限！" : "Fusion limit.");
    return false;
}
