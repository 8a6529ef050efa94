#pragma once

#include <string>
#include <utility>

#include "combat/DamageTextObject.h"
#include "combat/ObjectPool.h"

// A pool of floating damage numbers; the battle keeps one for plain and one for critical hits.
class DamageTextPool : public ObjectPool<DamageTextObject> {
public:
    explicit DamageTextPool(std::string name = "DamageTextPool") : ObjectPool(std::move(name)) {}
};
