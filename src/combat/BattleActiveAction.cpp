#include "combat/BattleActiveAction.h"

#include <algorithm>
#include <string>

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleCharacterStatus.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattlePanel.h"
#include "battle/EnemySearch.h"
#include "combat/Bullet.h"
#include "combat/BulletPool.h"
#include "combat/DamageTextPool.h"
#include "data/CharacterMaster.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Log.h"

namespace {
using Rule = BattleActiveAction::ActiveActionRule;
using Target = BattleActiveAction::TargetRule;
using HitRule = BattleActiveAction::HitRule;

// The ten target rules of every block, in the order the blocks list them.
constexpr Target kBlockTargets[10] = {Target::Near,   Target::Lead,   Target::End,   Target::MaxHp, Target::MinHp,
                                      Target::MaxDef, Target::MinDef, Target::Lead2, Target::Lead3, Target::All};

std::array<Rule, BattleActiveAction::kSkillCount> BuildSkillTable() {
    using A = BattleActiveAction;
    std::array<Rule, A::kSkillCount> table{};
    auto block = [&table](int first, HitRule hitRule, HitOperation::Operation hit) {
        for (int i = 0; i < 10; ++i) table[first + i] = {kBlockTargets[i], hitRule, hit};
    };
    block(0, HitRule::Fixed, &A::NormalAtkCallback);
    block(10, HitRule::Fixed, &A::NoDefAtkCallback);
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
    table[85] = {Target::SortOnly, HitRule::Fixed, nullptr};
    for (int first : {86, 96, 106, 116}) block(first, HitRule::Fixed, &A::NormalAtkCallback);
    return table;
}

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

BattleActiveAction::BattleActiveAction(eng::Ref<BattlePanel> panel)
    : eng::Node("BattleActiveAction"), battlePanel(std::move(panel)) {}

void BattleActiveAction::AddKoukaInit() {
    ADD_ATK = static_cast<float>(SaveData::Instance().kisoAtkLevel) / 100.0f + 1.0f;
    ADD_ATK_SPEED = 1;
    ADD_CRITICAL_RATE = 1;
    ADD_CRITICAL_DAMAGE_RATE = 1;
}

// --- skills ---

void BattleActiveAction::Action(int number, BattleCharacter& myData) {
    if (number < 0 || number >= kSkillCount) return;
    if (number == 45 || number == 55 || number == 65) eng::Log::Info(std::to_string(number) + "の行動");
    const Rule& rule = battleActiveActionList[number];
    EnemySearch& search = *battlePanel->enemySearch;
    auto& targets = myData.targetEnemyList;
    switch (rule.target) {
        case Target::Near: {
            Bullet* bullet = CreateBullet();
            BattleEnemy* target = search.GetNearEnemy(myData.position, targets);
            if (bullet && target) {
                bullet->position = myData.position;
                bullet->ContentInit(myData, *target, ChooseHit(rule, *target));
            }
            return;
        }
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
        BattleEnemy* target = targets[i].get();
        if (!bullet || !target) continue;
        bullet->position = myData.position;
        bullet->ContentInit(myData, *target, ChooseHit(rule, *target));
    }
}

HitOperation BattleActiveAction::ChooseHit(const ActiveActionRule& rule, BattleEnemy& target) {
    HitOperation::Operation hit = rule.hit;
    if (rule.hitRule == HitRule::InstantKill) {
        const bool kill = !target.GetBossBool() && eng::App::Get().random.Range(0.0f, 100.0f) < DEATH_ATK_RATE;
        hit = kill ? &BattleActiveAction::DeathAtkCallback : &BattleActiveAction::NormalAtkCallback;
    } else if (rule.hitRule == HitRule::BossHunt && !target.GetBossBool()) {
        hit = &BattleActiveAction::NormalAtkCallback;
    }
    return {RefAs<BattleActiveAction>(), hit};
}

Bullet* BattleActiveAction::CreateBullet() {
    BulletPool* pool = battlePanel->battleCharacterField->bulletPool.get();
    Bullet* bullet = pool ? pool->GetInstance() : nullptr;
    if (bullet) bullet->battlePanel = battlePanel;
    return bullet;
}

// --- damage ---

bool BattleActiveAction::GetCriticalHit() {
    const float r = eng::App::Get().random.Range(0.0f, 100.0f);
    return r < (ADD_CRITICAL_RATE - 1) * 100 + 3;
}

float BattleActiveAction::GetCriticalRate(bool isCritical) const {
    return isCritical ? ADD_CRITICAL_DAMAGE_RATE + 0.5f : 1.0f;
}

// Every product is rounded to single precision before the next, as the damage rules ask.
int BattleActiveAction::BeforeDamage(float criticalRate, int atk, float def) {
    const float hit = criticalRate * static_cast<float>(atk);
    const float kept = 1 - def;
    const float blocked = hit * kept;
    return static_cast<int>(blocked);
}

int BattleActiveAction::FinalDamage(int beforeDamage, float attributeRate, float spread, int floor) {
    const float bonus = ADD_ATK * static_cast<float>(beforeDamage);
    const float affinity = bonus * attributeRate;
    const float spreadDamage = affinity * spread;
    return std::max(floor, static_cast<int>(spreadDamage));
}

int BattleActiveAction::CalcNormalDamage(BattleCharacter& bc, BattleEnemy& be, bool isCritical) {
    const int before = BeforeDamage(GetCriticalRate(isCritical), bc.battleCharacterStatus->GetNowAtk(), be.bcs.def);
    return CalcAttributeAndRandomRateDamage(bc, be, before);
}

int BattleActiveAction::CalcNoDefDamage(BattleCharacter& bc, BattleEnemy& be, bool isCritical) {
    const int before = BeforeDamage(GetCriticalRate(isCritical), bc.battleCharacterStatus->GetNowAtk(), 0);
    return CalcAttributeAndRandomRateDamage(bc, be, before);
}

int BattleActiveAction::CalcAttributeAndRandomRateDamage(BattleCharacter& bc, BattleEnemy& be, int beforeDamage) {
    const int attacker = bc.battleCharacterStatus->characterMaster->Attribute;
    const int defender = be.bcs.characterMaster->Attribute;
    const float k = BattlePanel::ATTRIBUTE_ATK_RATE_LIST[attacker][defender];
    eng::Random& random = eng::App::Get().random;
    const float s = random.Range(0.92f, 1.08f);
    const int f = random.Range(0, 2);
    return FinalDamage(beforeDamage, k, s, f);
}

void BattleActiveAction::AddManaOfAtk(int damage) {
    battlePanel->battleCreateButtonParent->AddMana(1 + static_cast<float>(damage) / 1000.0f);
}

void BattleActiveAction::SetDamageText(bool isCritical, int damage, eng::Vec2 pos) {
    BattleEnemyField& field = *battlePanel->battleEnemyField;
    DamageTextPool* pool = isCritical ? field.damageTextPool_Critical.get() : field.damageTextPool.get();
    DamageTextObject* number = pool ? pool->GetInstance() : nullptr;
    if (!number) return;
    number->position = pos;
    number->SetText(std::to_string(damage), isCritical ? 1 : 0);
}

// --- hits ---

int BattleActiveAction::PlainHit(BattleCharacter& bc, BattleEnemy& be, bool ignoreDefence) {
    const bool isCritical = GetCriticalHit();
    const int damage = ignoreDefence ? CalcNoDefDamage(bc, be, isCritical) : CalcNormalDamage(bc, be, isCritical);
    be.Damage(damage);
    SetDamageText(isCritical, damage, be.position);
    return damage;
}

bool BattleActiveAction::EffectRoll() { return eng::App::Get().random.Range(0.0f, 100.0f) < 10; }

void BattleActiveAction::NormalAtkCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
}

void BattleActiveAction::NoDefAtkCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be, true);
}

void BattleActiveAction::DeathAtkCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    const int damage = be.bcs.nowHp;
    be.Damage(damage);
    SetDamageText(true, damage, be.position);
}

void BattleActiveAction::RateAtk(BattleCharacter& bc, BattleEnemy& be, float rate) {
    if (!bc.battleCharacterStatus) return;
    const bool isCritical = GetCriticalHit();
    const int damage = static_cast<int>(static_cast<float>(CalcNormalDamage(bc, be, isCritical)) * rate);
    be.Damage(damage);
    SetDamageText(isCritical, damage, be.position);
}

void BattleActiveAction::NormalAtkAndAddManaCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    AddManaOfAtk(PlainHit(bc, be));
}

void BattleActiveAction::NormalAtkAndDefDownCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    if (be.bcs.nowHp <= 0) return;
    be.bcs.def = be.bcs.def * 0.95f;
    battlePanel->battleEnemyField->CreateBattleEffect(0, be.position);
}

void BattleActiveAction::NormalAtkAndSpeedDownCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    if (be.bcs.nowHp <= 0 || !EffectRoll()) return;
    be.SetSlowSpeed(2.5f);
    battlePanel->battleEnemyField->CreateBattleEffect(1, be.position);
}

void BattleActiveAction::NormalAtkAndSpeedStopCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    if (be.bcs.nowHp <= 0 || !EffectRoll()) return;
    be.SetStopSpeed(3.0f);
    battlePanel->battleEnemyField->CreateBattleEffect(2, be.position);
}

void BattleActiveAction::NormalAtkAndReturnCallback(BattleCharacter& bc, BattleEnemy& be) {
    if (!bc.battleCharacterStatus) return;
    PlainHit(bc, be);
    if (be.bcs.nowHp <= 0 || be.GetBossBool() || !EffectRoll()) return;
    battlePanel->battleEnemyField->CreateBattleEffect(3, be.position);
    be.ReturnPosition();
}
