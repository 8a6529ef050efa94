#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

class CharacterMaster;

// The live numbers of one combatant for one battle: a unit on a slot or an enemy on the road.
// Filled from a character row whose level values are already computed; never writes back.
class BattleCharacterStatus {
public:
    static constexpr int MAX_FUSIONLEVEL = 4;
    // Range by range class, as a diameter in layout units.
    static constexpr std::array<float, 5> ATK_RANGE_LIST = {250, 350, 460, 560, 750};

    // The table's own row for a unit, a private copy for an enemy.
    std::shared_ptr<CharacterMaster> characterMaster;
    int nowFusionLevel = 0;
    int level = 0;
    int cost = 0;
    float speed = 0;
    float addSpeedRate = 0;
    int atkRange = 0;
    int nowHp = 0;
    int maxHp = 0;
    int atk = 0;
    float def = 0;

    void StatusInit(std::shared_ptr<CharacterMaster> cm);
    void ChangeHp(int amount);
    float GetNowHpRate();
    bool GetDeadBool() const { return nowHp <= 0; }
    float GetNowAtkRange() const;
    int GetNowMaxHp() const { return maxHp; }
    // The attack with the attack item's rate (0 when it is not in effect).
    int GetNowAtk(float addAtkRateItem) const;
    void BattleFusion();
    // May this status absorb the dropped one; two units at the top level show the caution.
    bool GetFusionEnable(const BattleCharacterStatus& dropCharacterBcs,
                         const std::function<void(const std::string&)>& showCaution) const;
    int GetNowCharacterCost() const { return cost * (1 << nowFusionLevel); }
    void DefDown(float downRate) { def = (1 - downRate) * def; }
    float GetNowSpeed() const { return std::max(0.0f, speed * (1 + addSpeedRate)); }
};
