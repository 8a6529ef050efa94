#pragma once

#include <array>
#include <string>

#include "combat/HitOperation.h"
#include "engine/Math.h"
#include "engine/Node.h"

#include "combat/BattleModifiers.h"
#include "engine/Ref.h"

class Bullet;
class BulletPool;
class CombatEnemy;
class CombatUnit;
class DamageTextPool;
class EnemyQueries;
class HitEffects;
class ManaSink;

// The skill table and the damage formulas. Every unit's attack runs skill `ActiveAction` of
// its character: the skill picks targets among the enemies in range and fires one pooled
// bullet per target; each bullet carries one of the hit operations below, which computes the
// damage, applies it and adds its effect when the bullet arrives.
class BattleActiveAction : public eng::Node {
public:
    // What the skills use of the battle around them, handed over when the battle screen is built.
    struct Services {
        const BattleModifiers* modifiers = nullptr;
        // The battle runs: neither paused nor over.
        const bool* isBattleNow = nullptr;
        eng::Ref<BulletPool> bulletPool;
        eng::Ref<DamageTextPool> damageTextPool;
        eng::Ref<DamageTextPool> damageTextPool_Critical;
        const EnemyQueries* enemies = nullptr;
        ManaSink* mana = nullptr;
        HitEffects* effects = nullptr;
    };
    explicit BattleActiveAction(Services services);

    // Percent chance that an instant-kill skill's bullet kills outright.
    static constexpr float DEATH_ATK_RATE = 1;
    // Damage factor by [attacker attribute][defender attribute].
    static const std::array<std::array<float, 5>, 5> ATTRIBUTE_ATK_RATE_LIST;
    static const std::array<eng::Color, 5> ATTRIBUTE_COLOR_LIST;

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
    void Action(int number, CombatUnit& myData);

    bool GetCriticalHit();
    float GetCriticalRate(bool isCritical) const;
    int CalcNormalDamage(CombatUnit& bc, CombatEnemy& be, bool isCritical);
    int CalcNoDefDamage(CombatUnit& bc, CombatEnemy& be, bool isCritical);
    int CalcAttributeAndRandomRateDamage(CombatUnit& bc, CombatEnemy& be, int beforeDamage);
    // The arithmetic of the two steps, with the random draws given: the damage before the
    // attribute (a defence of 0 for the hits that ignore it), and the final damage for the attack
    // bonus, a spread and a 0-or-1 floor.
    static int BeforeDamage(float criticalRate, int atk, float def);
    static int FinalDamage(int beforeDamage, float addAtk, float attributeRate, float spread, int floor);
    void AddManaOfAtk(int damage);
    void SetDamageText(bool isCritical, int damage, eng::Vec2 pos);
    // A bullet from the field's pool, or null when the pool is spent.
    Bullet* CreateBullet();

    // The hit operations.
    void NormalAtkCallback(CombatUnit& bc, CombatEnemy& be);
    void NoDefAtkCallback(CombatUnit& bc, CombatEnemy& be);
    void DeathAtkCallback(CombatUnit& bc, CombatEnemy& be);
    void RateAtk150Callback(CombatUnit& bc, CombatEnemy& be) { RateAtk(bc, be, 1.5f); }
    void RateAtk200Callback(CombatUnit& bc, CombatEnemy& be) { RateAtk(bc, be, 2.0f); }
    void RateAtk250Callback(CombatUnit& bc, CombatEnemy& be) { RateAtk(bc, be, 2.5f); }
    void RateAtk300Callback(CombatUnit& bc, CombatEnemy& be) { RateAtk(bc, be, 3.0f); }
    void RateAtk500Callback(CombatUnit& bc, CombatEnemy& be) { RateAtk(bc, be, 5.0f); }
    void NormalAtkAndAddManaCallback(CombatUnit& bc, CombatEnemy& be);
    void NormalAtkAndDefDownCallback(CombatUnit& bc, CombatEnemy& be);
    void NormalAtkAndSpeedDownCallback(CombatUnit& bc, CombatEnemy& be);
    void NormalAtkAndSpeedStopCallback(CombatUnit& bc, CombatEnemy& be);
    void NormalAtkAndReturnCallback(CombatUnit& bc, CombatEnemy& be);

    bool IsBattleNow() const { return *services_.isBattleNow; }
    const BattleModifiers& Modifiers() const { return *services_.modifiers; }

private:
    // The plain hit: roll, damage, apply, number; returns the damage dealt.
    int PlainHit(CombatUnit& bc, CombatEnemy& be, bool ignoreDefence = false);
    void RateAtk(CombatUnit& bc, CombatEnemy& be, float rate);
    bool EffectRoll();
    // The hit a bullet carries, chosen at launch (the instant-kill roll, the boss check).
    HitOperation ChooseHit(const ActiveActionRule& rule, CombatEnemy& target);

    Services services_;
};
