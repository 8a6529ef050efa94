#pragma once

#include <memory>
#include <string>

#include "combat/HitOperation.h"
#include "engine/Image.h"
#include "engine/Math.h"

class BulletPool;
class CombatEnemy;
class CombatUnit;

// A homing shot: it starts at the unit, re-aims at its enemy every frame and, within the hit
// radius, runs its hit operation and hides itself (back to the pool). Its flight, target,
// shooter and hit live in its pool's arrays (BulletPool), which step every bullet in one loop;
// the node only carries the drawing. The picture is the bullet itself, tinted by the shooter's
// attribute: a glow with a white-hot core and a short fading trail, so a shot reads as one on a
// crowded field. While the attribute marks are shown, the shooter's mark rides on the core.
class Bullet : public eng::Image {
    ENG_CLONEABLE(Bullet)
public:
    explicit Bullet(std::string name = "Bullet");

    static constexpr float kSpeed = 600;     // layout units per second of game time
    static constexpr float kHitRadius = 30;  // layout units

    std::shared_ptr<eng::Sprite> core;  // drawn untinted over the glow
    int attribute = -1;                 // the shooter's

    // Launches the bullet from where it stands; it must be one of a BulletPool's.
    void ContentInit(CombatUnit& bc, CombatEnemy& be, HitOperation act);
    // Where the bullet is: its flight's place while it flies (the node's position is not kept
    // up in flight), else where the node stands.
    eng::Vec2 Place() const;
    void Draw(eng::Renderer& renderer) const override;

private:
    const BulletPool& Pool() const;
};
