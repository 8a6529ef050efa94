#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

class BattleEnemy;
class BattleEnemyField;

// The questions a unit asks about enemies: how far the nearest is, which is nearest, and the
// order of the enemies in its range by walk, hit points or defence. Stateless; distances are
// field distances in layout units.
class EnemySearch : public eng::Node {
public:
    using EnemyList = std::vector<eng::Ref<BattleEnemy>>;

    explicit EnemySearch(eng::Ref<BattleEnemyField> field);

    // Twice the distance from myPos to the nearest enemy of the battle; 0 when there is none.
    float GetNearEnemyDistance(eng::Vec2 myPos) const;
    // The nearest enemy of the list (the earlier one on a tie); null for an empty list.
    BattleEnemy* GetNearEnemy(eng::Vec2 myPos, const EnemyList& enemyList) const;

    // Each sorts the list in place, best first, and returns it.
    EnemyList& GetLeadEnemy(EnemyList& enemyList) const;
    EnemyList& GetEndEnemy(EnemyList& enemyList) const;
    EnemyList& GetMaxHpEnemy(EnemyList& enemyList) const;
    EnemyList& GetMinHpEnemy(EnemyList& enemyList) const;
    EnemyList& GetMaxDefEnemy(EnemyList& enemyList) const;
    EnemyList& GetMinDefEnemy(EnemyList& enemyList) const;

    eng::Ref<BattleEnemyField> battleEnemyField;
};
