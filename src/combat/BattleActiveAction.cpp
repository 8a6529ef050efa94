/*
 * Carries out a unit's numbered skill, from choosing enemies to applying the damage. Action looks
 * the number up in a table of target rule, hit rule and hit callback, orders the unit's target
 * list and sends a bullet to each chosen enemy. The bullet is given a HitOperation naming the
 * callback, so damage is worked out in the callback and not in Action. Callbacks share the
 * critical roll, the damage formula and the damage numbers, then add their own side effect.
 * Chances come from the application's one random source, so the order of rolls affects later
 * results.
 */
#include "combat/BattleActiveAction.h"

#include <algorithm>
#include <string>

#include "combat/BattleCharacterStatus.h"
#include "combat/Bullet.h"
#include "combat/BulletPool.h"
#include "combat/CombatEnemy.h"
#include "combat/CombatUnit.h"
#include "combat/DamageTextPool.h"
#include "combat/EnemyQueries.h"
#include "combat/HitEffects.h"
#include "combat/ManaSink.h"
#include "data/CharacterMaster.h"
#include "engine/App.h"
#include "engine/Log.h"

namespace {
using Rule = BattleActiveAction::ActiveActionRule;
using Target = BattleActiveAction::TargetRule;
using HitRule = BattleActiveAction::HitRule;

// The ten target rules of every block, in the order the blocks list them.
constexpr Target kBlockTargets[10] = {Target::Near,   Target::Lead,   Target::End,   Target::MaxHp, Target::MinHp,
                                      Target::MaxDef, Target::MinDef, Target::Lead2, Target::Lead3, Target::All};

// Skill numbers are positions in this table: blocks of ten that differ in hit, five boss skills at
// 30 to 34, and one sorting skill at 85. The last block ends at 125, so kSkillCount must be at
// least 126, since operator[] does not check the index.
std::array<Rule, BattleActiveAction::kSkillCount> BuildSkillTable() {
    using A = BattleActiveAction;
    std::array<Rule, A::kSkillCount> table{};
    auto block = [&table](int first, HitRule hitRule, HitOperation::Operation hit) {
        // The offset in a block picks the target: skill 52 is block 45 plus 7, so it strikes up to
        // two leading enemies with the speed-down hit.
        for (int i = 0; i < 10; ++i) table[first + i] = {kBlockTargets[i], hitRule, hit};
    };
    block(0, HitRule::Fixed, &A::NormalAtkCallback);
    block(10, HitRule::Fixed, &A::NoDefAtkCallback);
    // No callback is stored because ChooseHit picks one for each target.
    block(20, HitRule::InstantKill, nullptr);
    const HitOperation::Operation bossHunters[5] = {&A::RateAtk150Callback, &A::RateAtk200Callback,
                                                    &A::RateAtk250Callback, &A::RateAtk300Callback,
                                                    &A::RateAtk500Callback};
    for (int i = 0; i < 5; ++i) table[30 + i] = {Target::Lead, HitRule::BossHunt, bossHunters[i]};
    block(35, HitRule::Fixed, &A::NormalAtkAndAddManaCallback);
    block(45, HitRule::Fixed, &A::NormalAtkAndSpeedDownCallback);
    block(55, HitRule::Fixed, &A::NormalAtkAndSpeedStopCallback);
    block(65, HitRule::Fixed, &A::NormalAtkAndReturnCallback);
    block(75, HitRule::Fixed, &A::NormalAtkAndDefDownCallback);
    // The empty callback is never used, as Action returns for SortOnly before it makes a bullet.
    table[85] = {Target::SortOnly, HitRule::Fixed, nullptr};
    for (int first : {86, 96, 106, 116}) block(first, HitRule::Fixed, &A::NormalAtkCallback);
    return table;
}

// Lead2 and Lead3 shrink to the enemies present, so Lead3 with two enemies gives 2. Single-target
// rules give 1 whatever n is, so they need a list with at least one enemy.
int TargetCount(Target rule, int n) {
    switch (rule) {
        case Target::Lead2:
            return std::min(2, n);
        case Target::Lead3:
            return std::min(3, n);
        case Target::All:
            return n;
        default:
            return 1;
    }
}
}  // namespace

const std::array<Rule, BattleActiveAction::kSkillCount> BattleActiveAction::battleActiveActionList = BuildSkillTable();

// Rows are the attacker's attribute and columns the defender's: attacker 0 deals 1.5 times to
// defender 2 and half to defender 1. Both indexes must be 0 to 4, as the lookup is unchecked.
const std::array<std::array<float, 5>, 5> BattleActiveAction::ATTRIBUTE_ATK_RATE_LIST = {{
    {1.0f, 0.5f, 1.5f, 1.0f, 1.0f},
    {1.5f, 1.0f, 0.5f, 1.0f, 1.0f},
    {0.5f, 1.5f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 0.5f, 1.5f},
    {1.0f, 1.0f, 1.0f, 1.5f, 0.5f},
}};

const std::array<eng::Color, 5> BattleActiveAction::ATTRIBUTE_COLOR_LIST = {{
    {1, 0, 0, 1},
    {0, 0, 1, 1},
    {0, 1, 0, 1},
    {1, 0.92156863f, 0.015686275f, 1},
    {0.5f, 0.5f, 0.5f, 1},
}};

BattleActiveAction::BattleActiveAction(Services services)
    : eng::Node("BattleActiveAction"), services_(std::move(services)) {}

// --- skills ---

void BattleActiveAction::Action(int number, CombatUnit& myData) {
    // An unknown skill number is ignored, which also keeps the table lookup below in range.
    if (number < 0 || number >= kSkillCount) return;
    if (number == 45 || number == 55 || number == 65) eng::Log::Info(std::to_string(number) + "の行動");
    const Rule& rule = battleActiveActionList[number];
    const EnemyQueries& search = *services_.enemies;
    auto& targets = myData.targetEnemyList;
    switch (rule.target) {
        case Target::Near: {
            Bullet* bullet = CreateBullet();
            // Near depends on the unit's position and takes its enemy from the return value, so it
            // does not use the shared loop below, which reads from the front of the list.
            CombatEnemy* target = search.GetNearEnemy(myData.position, targets);
            if (bullet && target) {
                bullet->position = myData.position;
                bullet->ContentInit(myData, *target, ChooseHit(rule, *target));
            }
            return;
        }
        // From here on the query's effect is on the list itself: the loop below takes its targets
        // from index 0 upwards, so a new rule must leave its chosen enemies at the front.
        case Target::Lead:
            search.GetLeadEnemy(targets);
            break;
        case Target::End:
            search.GetEndEnemy(targets);
            break;
        case Target::MaxHp:
            search.GetMaxHpEnemy(targets);
            break;
        case Target::MinHp:
            search.GetMinHpEnemy(targets);
            break;
        case Target::MaxDef:
            search.GetMaxDefEnemy(targets);
            break;
        case Target::MinDef:
            search.GetMinDefEnemy(targets);
            break;
        case Target::Lead2:
        case Target::Lead3:
        case Target::All:
        case Target::SortOnly:
            search.GetLeadEnemy(targets);
            break;
    }
    if (rule.target == Target::SortOnly) return;
    const int count = TargetCount(rule.target, static_cast<int>(targets.size()));
    for (int i = 0; i < count; ++i) {
        Bullet* bullet = CreateBullet();
        CombatEnemy* target = targets[i].get();
        if (!bullet || !target) continue;
        bullet->position = myData.position;
        // The hit is chosen for each target as its bullet is set up, so an instant-kill skill on
        // several enemies rolls separately for each one.
        bullet->ContentInit(myData, *target, ChooseHit(rule, *target));
    }
}

HitOperation BattleActiveAction::ChooseHit(const ActiveActionRule& rule, CombatEnemy& target) {
    HitOperation::Operation hit = rule.hit;
    if (rule.hitRule == HitRule::InstantKill) {
        // A boss fails the first test, so it uses up no random number and gets the normal hit.
        const bool kill = !target.GetBossBool() && eng::App::Get().random.Range(0.0f, 100.0f) < DEATH_ATK_RATE;
        hit = kill ? &BattleActiveAction::DeathAtkCallback : &BattleActiveAction::NormalAtkCallback;
    } else if (rule.hitRule == HitRule::BossHunt && !target.GetBossBool()) {
        // Against a boss the callback from the table stays, so the raised rate applies to bosses
        // alone.
        hit = &BattleActiveAction::NormalAtkCallback;
    }
    return {RefAs<BattleActiveAction>(), hit};
}

Bullet* BattleActiveAction::CreateBullet() {
    BulletPool* pool = services_.bulletPool.get();
    Bullet* bullet = pool ? pool->GetInstance() : nullptr;
    // The pool is pointed at this action whenever it hands out a bullet, before the caller fills
    // that bullet in.
    if (bullet) pool->battleActiveAction = RefAs<BattleActiveAction>();
    return bullet;
}

// --- damage ---

bool BattleActiveAction::GetCriticalHit() {
    const float r = eng::App::Get().random.Range(0.0f, 100.0f);
    // The base chance is 3 percent and the modifier adds its excess over 1: a rate of 1.1 gives
    // about 13 percent.
    return r < (Modifiers().ADD_CRITICAL_RATE - 1) * 100 + 3;
}

float BattleActiveAction::GetCriticalRate(bool isCritical) const {
    return isCritical ? Modifiers().ADD_CRITICAL_DAMAGE_RATE + 0.5f : 1.0f;
}

// Every product is rounded to single precision before the next, as the damage rules ask.
int BattleActiveAction::BeforeDamage(float criticalRate, int atk, float def) {
    const float hit = criticalRate * static_cast<float>(atk);
    const float kept = 1 - def;
    const float blocked = hit * kept;
    // The cast drops the fraction: a critical rate of 1.5, attack 101 and defence 0.25 give
    // 113.625, so 113.
    return static_cast<int>(blocked);
}

int BattleActiveAction::FinalDamage(int beforeDamage, float addAtk, float attributeRate, float spread, int floor) {
    const float bonus = addAtk * static_cast<float>(beforeDamage);
    const float affinity = bonus * attributeRate;
    const float spreadDamage = affinity * spread;
    // The floor applies after truncation, so a weak hit that comes to 0 still deals the floor. A
    // before-damage of 113 with bonus 1, affinity 1.5 and spread 1 gives 169.
    return std::max(floor, static_cast<int>(spreadDamage));
}

int BattleActiveAction::CalcNormalDamage(CombatUnit& bc, CombatEnemy& be, bool isCritical) {
    const int before = BeforeDamage(GetCriticalRate(isCritical),
                                    bc.battleCharacterStatus->GetNowAtk(Modifiers().ADD_ATK_RATE_ITEM), be.bcs.def);
    return CalcAttributeAndRandomRateDamage(bc, be, before);
}

int BattleActiveAction::CalcNoDefDamage(CombatUnit& bc, CombatEnemy& be, bool isCritical) {
    // A defence of 0 keeps the whole hit; attribute and spread still apply.
    const int before = BeforeDamage(GetCriticalRate(isCritical),
                                    bc.battleCharacterStatus->GetNowAtk(Modifiers().ADD_ATK_RATE_ITEM), 0);
    return CalcAttributeAndRandomRateDamage(bc, be, before);
}

int BattleActiveAction::CalcAttributeAndRandomRateDamage(CombatUnit& bc, CombatEnemy& be, int beforeDamage) {
    const int attacker = bc.battleCharacterStatus->characterMaster->Attribute;
    const int defender = be.bcs.characterMaster->Attribute;
    const float k = ATTRIBUTE_ATK_RATE_LIST[attacker][defender];
    eng::Random& random = eng::App::Get().random;
    // The spread varies damage by up to 8 percent either way. It is drawn before the floor, and
    // swapping the two draws would change the results of a seeded run.
    const float s = random.Range(0.92f, 1.08f);
    const int f = random.Range(0, 2);
    return FinalDamage(beforeDamage, Modifiers().ADD_ATK, k, s, f);
}

// A hit of 2500 damage brings 3.5 mana, and even a hit of 0 brings 1.
void BattleActiveAction::AddManaOfAtk(int damage) { services_.mana->AddMana(1 + static_cast<float>(damage) / 1000.0f); }

void BattleActiveAction::SetDamageText(bool isCritical, int damage, eng::Vec2 pos) {
    DamageTextPool* pool = isCritical ? services_.damageTextPool_Critical.get() : services_.damageTextPool.get();
    DamageTextObject* number = pool ? pool->GetInstance() : nullptr;
    // Without a pool or a free number object only the display is lost; callers have already dealt
    // the damage.
    if (!number) return;
    number->position = pos;
    number->SetText(std::to_string(damage), isCritical ? 1 : 0);
}

// --- hits ---

int BattleActiveAction::PlainHit(CombatUnit& bc, CombatEnemy& be, bool ignoreDefence) {
    const bool isCritical = GetCriticalHit();
    const int damage = ignoreDefence ? CalcNoDefDamage(bc, be, isCritical) : CalcNormalDamage(bc, be, isCritical);
    be.Damage(damage);
    SetDamageText(isCritical, damage, be.position);
    return damage;
}

bool BattleActiveAction::EffectRoll() { return eng::App::Get().random.Range(0.0f, 100.0f) < 10; }

void BattleActiveAction::NormalAtkCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
}

void BattleActiveAction::NoDefAtkCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be, true);
}

void BattleActiveAction::DeathAtkCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    // Health is read before Damage is called, so the blow equals all that remains and the number
    // shows that amount. It uses the critical style without a critical roll.
    const int damage = be.bcs.nowHp;
    be.Damage(damage);
    SetDamageText(true, damage, be.position);
}

void BattleActiveAction::RateAtk(CombatUnit& bc, CombatEnemy& be, float rate) {
    if (!bc.battleCharacterStatus) return;
    const bool isCritical = GetCriticalHit();
    // The rate multiplies the finished damage, floor included, and truncates again: 101 at a rate
    // of 1.5 becomes 151.
    const int damage = static_cast<int>(static_cast<float>(CalcNormalDamage(bc, be, isCritical)) * rate);
    be.Damage(damage);
    SetDamageText(isCritical, damage, be.position);
}

void BattleActiveAction::NormalAtkAndAddManaCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    AddManaOfAtk(PlainHit(bc, be));
}

void BattleActiveAction::NormalAtkAndDefDownCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    if (be.bcs.nowHp <= 0) return;
    // There is no roll here: each hit the enemy survives takes 5 percent of its current defence,
    // so 0.2 falls to 0.19 and then 0.1805.
    be.bcs.def = be.bcs.def * 0.95f;
    services_.effects->CreateBattleEffect(0, be.position);
}

void BattleActiveAction::NormalAtkAndSpeedDownCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    // Health is tested first, so a defeated enemy gets no effect and uses up no random number; a
    // survivor is affected one time in ten.
    if (be.bcs.nowHp <= 0 || !EffectRoll()) return;
    be.SetSlowSpeed(2.5f);
    services_.effects->CreateBattleEffect(1, be.position);
}

void BattleActiveAction::NormalAtkAndSpeedStopCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    if (be.bcs.nowHp <= 0 || !EffectRoll()) return;
    be.SetStopSpeed(3.0f);
    services_.effects->CreateBattleEffect(2, be.position);
}

void BattleActiveAction::NormalAtkAndReturnCallback(CombatUnit& bc, CombatEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    // Bosses are ruled out before the roll, so they take the damage but are never sent back.
    if (be.bcs.nowHp <= 0 || be.GetBossBool() || !EffectRoll()) return;
    // The effect is created before ReturnPosition, so it appears where the enemy was struck.
    services_.effects->CreateBattleEffect(3, be.position);
    be.ReturnPosition();
}
