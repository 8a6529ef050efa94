#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

class CombatEnemy;

// The questions a skill asks about the enemies in a unit's range: which is nearest, and their
// order by walk, hit points or defence. Each sort works on the list in place, best first.
class EnemyQueries {
public:
    using EnemyList = std::vector<eng::Ref<CombatEnemy>>;
    virtual ~EnemyQueries() = default;

    // The nearest enemy of the list (the earlier one on a tie); null for an empty list.
    virtual CombatEnemy* GetNearEnemy(eng::Vec2 myPos, const EnemyList& enemyList) const = 0;
    virtual EnemyList& GetLeadEnemy(EnemyList& enemyList) const = 0;
    virtual EnemyList& GetEndEnemy(EnemyList& enemyList) const = 0;
    virtual EnemyList& GetMaxHpEnemy(EnemyList& enemyList) const = 0;
    virtual EnemyList& GetMinHpEnemy(EnemyList& enemyList) const = 0;
    virtual EnemyList& GetMaxDefEnemy(EnemyList& enemyList) const = 0;
    virtual EnemyList& GetMinDefEnemy(EnemyList& enemyList) const = 0;
};
