#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/ObjectPool.h"

class BattleActiveAction;

// The pool every skill takes its bullets from. The flights are plain arrays here, slot by
// slot, stepped in one loop in slot order (the order the bullets were made). A step leaves the
// bullet's node alone (a crowded field has hundreds in flight): the bullet draws at its flight's
// place, and the node is put there when the bullet goes back to the pool, so an idle bullet
// stands where it stopped.
class BulletPool : public ObjectPool<Bullet> {
public:
    explicit BulletPool(std::string name = "BulletPool");

    // The skill table that fires from this pool: while its battle is not running, every
    // bullet holds still.
    eng::Ref<BattleActiveAction> battleActiveAction;

    void Update() override;
    void Launch(Bullet& bullet, CombatUnit& shooter, CombatEnemy& target, HitOperation hit);
    // The enemy the bullet flies at and what it does there; none once it hit or was never launched.
    CombatEnemy* Target(const Bullet& bullet) const;
    HitOperation Hit(const Bullet& bullet) const;
    // Where a flying bullet is; the node's position for any other.
    eng::Vec2 Place(const Bullet& bullet) const;
    // The unit vector of the bullet's last move; zero before it first moved.
    eng::Vec2 Heading(const Bullet& bullet) const;
    // How many bullets the pool handed out that are still flying, read from the flight
    // arrays without visiting the bullets.
    size_t InFlight() const;

private:
    bool Holds(const Bullet& bullet) const {
        return bullet.slotInOwner < bullet_.size() && bullet_[bullet.slotInOwner] == &bullet;
    }
    void Step(size_t slot, float seconds);
    void Retire(size_t slot);
    void OnTaken(size_t slot) override;
    void OnReleased(size_t slot) override;
    void OnRenumbered(const std::vector<size_t>& oldSlots) override;

    // What one slot's flight holds, array by array. A slot keeps its aim when handed out
    // again: a bullet taken and never launched flies to the last point it saw.
    std::vector<Bullet*> bullet_;
    std::vector<eng::Ref<CombatEnemy>> target_;
    std::vector<eng::Ref<CombatUnit>> shooter_;
    std::vector<HitOperation> hit_;
    std::vector<float> x_, y_, aimX_, aimY_;
    // The last move's offset to the aim, zero before the first move.
    std::vector<float> lastDX_, lastDY_;
    std::vector<uint8_t> flying_, aimSeen_;
};
