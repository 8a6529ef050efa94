/*
 * Walks one enemy along the field's four road points, draws its hit-point bar and ends its life on
 * the field. ContentInit or MugenInit must dress a fresh clone first, both through Setup; after
 * that Update feeds the battle clock's delta to Step, which moves the enemy leg by leg. Damage
 * from outside leads to Death, and the end of the road leads to ReachGoal. Both ways out take the
 * enemy off the field's list, tell the field's events and destroy the node. Code that changes the
 * position marks the field's cached positions as changed.
 */
#include "battle/BattleEnemy.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleEnemyField.h"
#include "battle/BattleSounds.h"
#include "battle/EnemyFieldEvents.h"
#include "battle/EnemyHpBar.h"
#include "combat/BattleActiveAction.h"
#include "combat/GameTime.h"
#include "combat/Pool.h"
#include "data/CharacterMaster.h"
#include "data/MapMaster.h"
#include "engine/Image.h"

namespace {
// Layout units: big enough on a phone to tell enemies apart and read their attribute.
constexpr float kPictureSize = 150;
constexpr float kBossPictureSize = 110;  // before the bosses' own scale
constexpr eng::Vec2 kBarSize{110, 14};
constexpr eng::Vec2 kBossBarSize{190, 20};
// The bodies fill the lower part of their pictures: the bar floats this share of the picture's
// height above its centre, clear of hats and crowns.
constexpr float kHeadTop = 0.36f;
constexpr float kBarGap = 12;
}  // namespace

BattleEnemy::BattleEnemy(eng::Ref<BattleEnemyField> field)
    : CombatEnemy("BattleEnemy"), battleEnemyField(std::move(field)) {
    size = {kPictureSize, kPictureSize};
    preserveAspect = true;
    hpBarTransform.Load();
    BindParts();
}

// A copy finds its own parts once its children have been copied too.
BattleEnemy::BattleEnemy(const BattleEnemy& other) : CombatEnemy(other), battleEnemyField(other.battleEnemyField) {}

// The enemy is its own picture, so this reference must point at this very object. The copy
// constructor does not set it, which is why Setup binds again before it touches the sprite.
void BattleEnemy::BindParts() { characterImage = RefAs<eng::Image>(); }

// The bar keeps one size on the field whatever the enemy's scale; where the header would cover
// it (the road's top leg) it hangs under the feet instead.
void BattleEnemy::Draw(eng::Renderer& renderer) const {
    eng::Image::Draw(renderer);
    // The parent's scale leaves out the enemy's own, so a boss at scale 3 does not get a bar three
    // times as large.
    const eng::Vec2 fieldScale = Parent() ? Parent()->WorldScale() : WorldScale();
    const eng::Vec2 barSize = isBoss ? kBossBarSize : kBarSize;
    const float halfPicture = 0.5f * size.y * WorldScale().y;
    const float halfBar = (0.5f * barSize.y + kBarGap) * fieldScale.y;
    // A picture 150 high at scale 1 has halfPicture 75, so the head is 54 above the centre;
    // halfBar is 7 + 12 = 19, which puts the bar's centre 73 above the enemy's.
    eng::Vec2 centre = WorldPosition() - eng::Vec2{0, 2 * kHeadTop * halfPicture + halfBar};
    if (centre.y - halfBar < battleEnemyField->HpBarCeiling()) centre.y = WorldPosition().y + halfPicture + halfBar;
    hpBarTransform.Draw(renderer, centre, fieldScale, barSize, WorldAlpha());
}

// Shared start of both init methods. It replaces bcs as a whole, so anything that adjusts the
// status, such as the boss speed, has to come after it.
void BattleEnemy::Setup(int charaNumber, int level) {
    BindParts();
    totalMoveDistance = 0;
    bcs = BattleCharacterStatus();
    // The level is applied to the row CharacterRow copied for this enemy, and before bcs takes its
    // status from that row.
    std::shared_ptr<CharacterMaster> row = battleEnemyField->CharacterRow(charaNumber);
    row->EnemyStatusInit(level);
    bcs.StatusInit(row);
    characterImage->sprite = row->GetCharacterSprite();
    hpBarTransform.color = BattleActiveAction::ATTRIBUTE_COLOR_LIST[row->Attribute];
    hpBarTransform.SetAttribute(row->Attribute);
    hpBarTransform.scale = hpRateVec = {1, 1};
    position = battleEnemyField->enemyPositionList[0]->position;
    battleEnemyField->MarkPositionsChanged();
}

void BattleEnemy::ContentInit(const MapMaster& mm) {
    Setup(mm.CharacterNumber, mm.Level);
    if (mm.Boss == 1) {
        size = {kBossPictureSize, kBossPictureSize};
        scale = bossSize;
        bcs.speed = 3;
        isBoss = true;
    } else {
        size = {kPictureSize, kPictureSize};
        // Needs bcs.level, so it can only run after Setup.
        scale = CalcEnemySize();
        isBoss = false;
    }
}

// Ordinary enemies keep scale 1 here: CalcEnemySize compares with an average taken from a map
// stage's rows, which an infinite run does not have.
void BattleEnemy::MugenInit(int charaNumber, int level, bool isBossBool) {
    Setup(charaNumber, level);
    isBoss = isBossBool;
    if (isBoss) {
        size = {kBossPictureSize, kBossPictureSize};
        scale = bossSize;
        bcs.speed = 3;
    } else {
        size = {kPictureSize, kPictureSize};
        scale = {1, 1};
    }
}

eng::Vec2 BattleEnemy::CalcEnemySize() const {
    // With an average of 20, level 30 gives 1.5, level 20 gives 1 and is raised to 1.2, and level
    // 60 gives 3 and is cut to 2.3. The division is in floats, so a zero average under a positive
    // level ends at the upper limit.
    const float rate = static_cast<float>(bcs.level) / static_cast<float>(battleEnemyField->stageEnemyAverageLevel);
    const float s = std::min(MAX_ENEMY_SIZE, std::max(MIN_ENEMY_SIZE, rate));
    return {s, s};
}

// Returns the signed step but adds the unsigned one, without CONST_SPEED, to the total: speed 3
// over 2 seconds adds 6 and moves 30 units.
float BattleEnemy::CalcMoveSpeed(float speed, float dt) {
    totalMoveDistance += std::abs(speed) * dt;
    return CONST_SPEED * speed * dt;
}

void BattleEnemy::Update() { Step(GameDeltaTime(battleEnemyField->Clock())); }

void BattleEnemy::Step(float dt) {
    BattleEnemyField& field = *battleEnemyField;
    // Leaving before the timers means that slow and stop effects do not run out while the battle
    // stands still.
    if (!field.IsBattleNow()) return;
    float v = bcs.GetNowSpeed();
    if (slowTimer > 0) {
        slowTimer -= dt;
        v = v * 0.3f;
    }
    // Checked after the slow, so a stop wins; both timers still run down side by side.
    if (moveStopTimer > 0) {
        moveStopTimer -= dt;
        v = 0;
    }
    // The road is drawn y down: leg 0 climbs (y falls), leg 1 goes right, leg 2 descends.
    const auto& points = field.enemyPositionList;
    // One leg at most is handled per frame. Passing a corner snaps the enemy onto it and drops the
    // overshoot, so the next leg starts exactly on the road.
    switch (moveCount) {
        case 0:
            move0.y = CalcMoveSpeed(v, dt);
            position.y -= move0.y;
            if (position.y <= points[1]->position.y) {
                position = points[1]->position;
                moveCount = 1;
            }
            break;
        case 1:
            move1.x = CalcMoveSpeed(v, dt);
            position.x += move1.x;
            if (position.x >= points[2]->position.x) {
                position = points[2]->position;
                moveCount = 2;
            }
            break;
        case 2:
            // The negated speed gives a negative step, and subtracting it raises y: speed 3 over
            // 0.1 seconds gives -1.5, so the enemy descends by 1.5. The walked total still grows.
            move2.y = CalcMoveSpeed(-v, dt);
            position.y -= move2.y;
            if (position.y >= points[3]->position.y) {
                position = points[3]->position;
                moveCount = 3;
            }
            break;
        default:
            // Reached the frame after the last point was touched. The enemy is destroyed by then
            // and RemoveEnemy has marked the positions, hence the early return.
            ReachGoal();
            return;
    }
    field.MarkPositionsChanged();
}

void BattleEnemy::ReachGoal() {
    BattleEnemyField& field = *battleEnemyField;
    // Off the list before the event goes out, so a check for remaining enemies made in response no
    // longer counts this one.
    field.RemoveEnemy(*this);
    Destroy();
    field.Events().EnemyAtGoal();
}

// Position and leg go back together, since Step picks its direction and target by moveCount. Hit
// points and running timers stay as they are.
void BattleEnemy::ReturnPosition() {
    totalMoveDistance = 0;
    position = battleEnemyField->enemyPositionList[0]->position;
    moveCount = 0;
    battleEnemyField->MarkPositionsChanged();
}

void BattleEnemy::Damage(int d) {
    battleEnemyField->Sounds().PlayBattleSE(0);
    bcs.ChangeHp(-d);
    const float rate = bcs.GetNowHpRate();
    hpRateVec.x = rate;
    hpBarTransform.scale = {rate, hpRateVec.y};
    // isDead lets Death run once, even if further hits arrive while the hit points are already at
    // zero.
    if (bcs.nowHp <= 0 && !isDead) {
        isDead = true;
        Death();
    }
}

void BattleEnemy::Death() {
    BattleEnemyField& field = *battleEnemyField;
    field.Events().EnemyKilled(bcs.level);
    field.killCount += 1;
    // Must come before CheckAllEnemyDestroyed, which needs an empty list; otherwise the last enemy
    // would block its own victory.
    field.RemoveEnemy(*this);
    if (field.CheckAllEnemyDestroyed()) field.Events().AllEnemiesDefeated();
    // The pool may hand out nothing, in which case the enemy dies without an effect.
    if (eng::Node* effect = field.enemyDeathEffectPool->GetInstance()) effect->position = position;
    Destroy();
}
