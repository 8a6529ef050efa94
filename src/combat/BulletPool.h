#pragma once

#include <string>
#include <utility>

#include "combat/Bullet.h"
#include "combat/ObjectPool.h"

// The pool every skill takes its bullets from.
class BulletPool : public ObjectPool<Bullet> {
public:
    explicit BulletPool(std::string name = "BulletPool") : ObjectPool(std::move(name)) {}
};
