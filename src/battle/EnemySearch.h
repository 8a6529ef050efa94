#pragma once

#include <vector>

#include "combat/EnemyQueries.h"
#include "engine/Math.h"
#include "engine/Node.h"

class BattleEnemy;
class BattleEnemyField;

// The questions a unit asks about enemies: whether there are any, how far the nearest is, which
// is nearest, and the order of the enemies in its range by walk, hit points or defence.
// Stateless; distances are field distances in layout units.
class EnemySearch : public eng::Node, public EnemyQueries {
public:
    explicit EnemySearch(eng::Ref<BattleEnemyField> field);

    // Every living enemy, in order of creation.
    const std::vector<eng::Ref<BattleEnemy>>& Enemies() const;
    bool AnyEnemy() const { return !Enemies().empty(); }

    // Whether a reach covers twice the distance from myPos to the nearest enemy of the battle
    // (any reach from 0 up when there is none).
    bool EnemyWithin(eng::Vec2 myPos, float reach) const;
    // The nearest enemy of the list (the earlier one on a tie); null for an empty list.
    CombatEnemy* GetNearEnemy(eng::Vec2 myPos, const EnemyList& enemyList) const override;

    // Each sorts the list in place, best first, and returns it.
    EnemyList& GetLeadEnemy(EnemyList& enemyList) const override;
    EnemyList& GetEndEnemy(EnemyList& enemyList) const override;
    EnemyList& GetMaxHpEnemy(EnemyList& enemyList) const override;
    EnemyList& GetMinHpEnemy(EnemyList& enemyList) const override;
    EnemyList& GetMaxDefEnemy(EnemyList& enemyList) const override;
    EnemyList& GetMinDefEnemy(EnemyList& enemyList) const override;

    eng::Ref<BattleEnemyField> battleEnemyField;
};
