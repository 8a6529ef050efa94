#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/BattleCharacterStatus.h"
#include "engine/Node.h"

class CombatEnemy;

// What a skill and its bullets know of the slot that shoots: the unit on it (none while the
// slot is empty, which voids a hit still in flight) and the enemies in its range.
class CombatUnit : public eng::Node {
public:
    explicit CombatUnit(std::string name) : eng::Node(std::move(name)) {}
    ~CombatUnit() override = default;

    std::unique_ptr<BattleCharacterStatus> battleCharacterStatus;
    std::vector<eng::Ref<CombatEnemy>> targetEnemyList;
};
