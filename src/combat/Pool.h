#pragma once

#include <string>
#include <utility>

#include "combat/ObjectPool.h"
#include "engine/Node.h"

// A pool of plain screen objects made from one template (the enemy death effects).
class Pool : public ObjectPool<eng::Node> {
public:
    explicit Pool(std::string name = "Pool") : ObjectPool(std::move(name)) {}
};
