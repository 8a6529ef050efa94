/*
 * Flies the bullets: a bullet's slot is its index into a set of parallel arrays, and one pass a
 * frame moves each flying slot or ends its flight. OnTaken opens the slot, Launch arms it, Step
 * flies it, and Retire hides the node, which sends it back to the pool and on to OnReleased. When
 * the pool renumbers its slots, every array is shifted by the same map, so one index keeps serving
 * them all.
 */
#include "combat/BulletPool.h"

#include <cmath>

#include "combat/BattleActiveAction.h"
#include "combat/CombatEnemy.h"
#include "combat/CombatUnit.h"
#include "combat/GameTime.h"

namespace {
// Moves every element of an array from its old slot to its new one; slots only move down.
template <class T>
void Renumber(std::vector<T>& values, const std::vector<size_t>& oldSlots) {
    // Works in place because the old slots rise and are never below the new ones, so a value is
    // read before its slot is overwritten. With old slots {0, 2, 3}, slot 1 takes 2, slot 2 takes
    // 3, and the array shrinks to three.
    for (size_t slot = 0; slot < oldSlots.size(); ++slot) {
        if (oldSlots[slot] != slot) values[slot] = std::move(values[oldSlots[slot]]);
    }
    values.resize(oldSlots.size());
}
}  // namespace

BulletPool::BulletPool(std::string name) : ObjectPool(std::move(name)) { updatesChildren_ = true; }

void BulletPool::Update() {
    const float seconds = GameDeltaTime(timeSource);
    // Bullets taken during the loop into new slots fly from the next frame on.
    const size_t count = flying_.size();
    for (size_t slot = 0; slot < count; ++slot) {
        if (flying_[slot]) Step(slot, seconds);
    }
}

void BulletPool::Step(size_t slot, float seconds) {
    // Frozen with the rest of the battle while paused or once the result is up.
    if (const BattleActiveAction* skills = battleActiveAction.get(); skills && !skills->IsBattleNow()) return;
    CombatEnemy* target = target_[slot].get();
    // A hidden enemy counts as gone even if the reference still finds it; the bullet then flies on
    // to the last aim copied below.
    const bool seen = target && target->ActiveInHierarchy();
    if (seen) {
        aimX_[slot] = target->position.x;
        aimY_[slot] = target->position.y;
        aimSeen_[slot] = 1;
    } else if (!aimSeen_[slot]) {
        // A target gone before it was ever seen leaves no point to fly to.
        Retire(slot);
        return;
    }
    // The distance test comes before the move, as MoveTowards would measure it.
    const eng::Vec2 from{x_[slot], y_[slot]}, aim{aimX_[slot], aimY_[slot]};
    const eng::Vec2 delta = aim - from;
    const float distance = delta.Length();
    if (distance <= Bullet::kHitRadius) {
        // Arriving at a remembered point, with the enemy gone, ends the flight without a hit.
        CombatUnit* shooter = seen ? shooter_[slot].get() : nullptr;
        if (shooter && hit_[slot]) hit_[slot](*shooter, *target);
        // Comes after the hit because it clears the slot's target, shooter and operation.
        Retire(slot);
        return;
    }
    const float step = Bullet::kSpeed * seconds;
    lastDX_[slot] = delta.x;
    lastDY_[slot] = delta.y;
    // The distance is above kHitRadius here, so the division is never by zero. A frame of 0.1 s
    // gives a step of 60: from 120 away the bullet covers half the way, from 50 it stops on the
    // aim and the next frame's distance test lands the hit.
    const eng::Vec2 to = distance <= step ? aim : from + delta * (step / distance);
    x_[slot] = to.x;
    y_[slot] = to.y;
}

// Leaves flying_ set: OnReleased still needs it to copy the final place into the node.
void BulletPool::Retire(size_t slot) {
    target_[slot] = nullptr;
    shooter_[slot] = nullptr;
    hit_[slot] = {};
    bullet_[slot]->SetActive(false);
}

void BulletPool::Launch(Bullet& bullet, CombatUnit& shooter, CombatEnemy& target, HitOperation hit) {
    const size_t slot = bullet.slotInOwner;
    target_[slot] = &target;
    shooter_[slot] = &shooter;
    hit_[slot] = hit;
    // Read again because the node may have been moved since OnTaken copied its position.
    x_[slot] = bullet.position.x;
    y_[slot] = bullet.position.y;
    // Voids the aim of the slot's earlier flight, so if this enemy vanishes before the first step
    // the bullet retires instead of flying to an old point.
    aimSeen_[slot] = 0;
    lastDX_[slot] = lastDY_[slot] = 0;
}

CombatEnemy* BulletPool::Target(const Bullet& bullet) const {
    return Holds(bullet) ? target_[bullet.slotInOwner].get() : nullptr;
}

HitOperation BulletPool::Hit(const Bullet& bullet) const {
    return Holds(bullet) ? hit_[bullet.slotInOwner] : HitOperation{};
}

eng::Vec2 BulletPool::Place(const Bullet& bullet) const {
    if (!Holds(bullet) || !flying_[bullet.slotInOwner]) return bullet.position;
    return {x_[bullet.slotInOwner], y_[bullet.slotInOwner]};
}

eng::Vec2 BulletPool::Heading(const Bullet& bullet) const {
    if (!Holds(bullet)) return {};
    const size_t slot = bullet.slotInOwner;
    const eng::Vec2 delta{lastDX_[slot], lastDY_[slot]};
    if (delta == eng::Vec2{}) return {};
    return delta * (1 / delta.Length());
}

size_t BulletPool::InFlight() const {
    size_t count = 0;
    for (const uint8_t flying : flying_) count += flying;
    return count;
}

void BulletPool::OnTaken(size_t slot) {
    // A slot equal to the size is new, and all the arrays must grow together to stay parallel.
    if (slot == bullet_.size()) {
        bullet_.push_back(nullptr);
        target_.emplace_back();
        shooter_.emplace_back();
        hit_.emplace_back();
        for (auto* values : {&x_, &y_, &aimX_, &aimY_, &lastDX_, &lastDY_}) values->push_back(0);
        flying_.push_back(0);
        aimSeen_.push_back(0);
    }
    Bullet& bullet = *pooledObjectList[slot];
    bullet_[slot] = &bullet;
    x_[slot] = bullet.position.x;
    y_[slot] = bullet.position.y;
    flying_[slot] = 1;
}

void BulletPool::OnReleased(size_t slot) {
    // A slot that is not flying leaves the node's position alone.
    if (flying_[slot]) bullet_[slot]->position = {x_[slot], y_[slot]};
    flying_[slot] = 0;
}

void BulletPool::OnRenumbered(const std::vector<size_t>& oldSlots) {
    Renumber(bullet_, oldSlots);
    Renumber(target_, oldSlots);
    Renumber(shooter_, oldSlots);
    Renumber(hit_, oldSlots);
    for (auto* values : {&x_, &y_, &aimX_, &aimY_, &lastDX_, &lastDY_}) Renumber(*values, oldSlots);
    Renumber(flying_, oldSlots);
    Renumber(aimSeen_, oldSlots);
}
