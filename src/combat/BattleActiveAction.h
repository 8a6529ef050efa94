#pragma once

#include <array>
#include <string>

#include "combat/HitOperation.h"
#include "engine/Math.h"
#include "engine/Node.h"

class BattleCharacter;
class BattleEnemy;
class BattlePanel;
class Bullet;

// The skill table and the damage formulas. Every unit's attack runs skill `ActiveAction` of
// its character: the skill picks targets among the enemies in range and fires one pooled
// bullet per target; each bullet carries one of the hit operations below, which computes the
// damage, applies it and adds its effect when the bullet arrives.
class BattleActiveAction : public eng::Node {
public:
    explicit BattleActiveAction(eng::Ref<BattlePanel> panel);

    // Global battle bonuses, neutral at 1; reset when a battle opens, raised by supporters.
    static inline float ADD_ATK = 1;
    static inline float ADD_ATK_SPEED = 1;
    static inline float ADD_CRITICAL_RATE = 1;
    static inline float ADD_CRITICAL_DAMAGE_RATE = 1;
    // Percent chance that an instant-kill skill's bullet kills outright.
    static constexpr float DEATH_ATK_RATE = 1;
    static void AddKoukaInit();

    static constexpr int kSkillCount = 126;

    // Whom a skill aims at; the sorting rules take the front of the unit's sorted list.
    enum class TargetRule { Near, Lead, End, MaxHp, MinHp, MaxDef, MinDef, Lead2, Lead3, All, SortOnly };
    // Which hit operation the bullets carry; InstantKill and BossHunt choose per bullet.
    enum class HitRule { Fixed, InstantKill, BossHunt };
    struct ActiveActionRule {
        TargetRule target = TargetRule::Near;
        HitRule hitRule = HitRule::Fixed;
        HitOperation::Operation hit = nullptr;  // the fixed hit, or the boss hunter's rate hit
    };
    // Skill number -> its rule; skills 86..125 are the supporters, firing as skill (n - 86) % 10.
    static const std::array<ActiveActionRule, kSkillCount> battleActiveActionList;

    // Runs skill `number` for the unit, whose target list is current and not empty.
    void Action(int number, BattleCharacter& myData);

    bool GetCriticalHit();
    float GetCriticalRate(bool isCritical) const;
    int CalcNormalDamage(BattleCharacter& bc, BattleEnemy& be, bool isCritical);
    int CalcNoDefDamage(BattleCharacter& bc, BattleEnemy& be, bool isCritical);
    int CalcAttributeAndRandomRateDamage(BattleCharacter& bc, BattleEnemy& be, int beforeDamage);
    // The arithmetic of the two steps, with the random draws given: the damage before the
    // attribute (a defence of 0 for the hits that ignore it), and the final damage for a spread and
    // a 0-or-1 floor.
    static int BeforeDamage(float criticalRate, int atk, float def);
    static int FinalDamage(int beforeDamage, float attributeRate, float spread, int floor);
    void AddManaOfAtk(int damage);
    void SetDamageText(bool isCritical, int damage, eng::Vec2 pos);
    // A bullet from the field's pool, or null when the pool is spent.
    Bullet* CreateBullet();

    // The hit operations.
    void NormalAtkCallback(BattleCharacter& bc, BattleEnemy& be);
    void NoDefAtkCallback(BattleCharacter& bc, BattleEnemy& be);
    void DeathAtkCallback(BattleCharacter& bc, BattleEnemy& be);
    void RateAtk150Callback(BattleCharacter& bc, BattleEnemy& be) { RateAtk(bc, be, 1.5f); }
    void RateAtk200Callback(BattleCharacter& bc, BattleEnemy& be) { RateAtk(bc, be, 2.0f); }
    void RateAtk250Callback(BattleCharacter& bc, BattleEnemy& be) { RateAtk(bc, be, 2.5f); }
    void RateAtk300Callback(BattleCharacter& bc, BattleEnemy& be) { RateAtk(bc, be, 3.0f); }
    void RateAtk500Callback(BattleCharacter& bc, BattleEnemy& be) { RateAtk(bc, be, 5.0f); }
    void NormalAtkAndAddManaCallback(BattleCharacter& bc, BattleEnemy& be);
    void NormalAtkAndDefDownCallback(BattleCharacter& bc, BattleEnemy& be);
    void NormalAtkAndSpeedDownCallback(BattleCharacter& bc, BattleEnemy& be);
    void NormalAtkAndSpeedStopCallback(BattleCharacter& bc, BattleEnemy& be);
    void NormalAtkAndReturnCallback(BattleCharacter& bc, BattleEnemy& be);

    eng::Ref<BattlePanel> battlePanel;

private:
    // The plain hit: roll, damage, apply, number; returns the damage dealt.
    int PlainHit(BattleCharacter& bc, BattleEnemy& be, bool ignoreDefence = false);
    void RateAtk(BattleCharacter& bc, BattleEnemy& be, float rate);
    bool EffectRoll();
    // The hit a bullet carries, chosen at launch (the instant-kill roll, the boss check).
    HitOperation ChooseHit(const ActiveActionRule& rule, BattleEnemy& target);
};
