#pragma once

#include "engine/Ref.h"

class BattleActiveAction;
class CombatEnemy;
class CombatUnit;

// One of the hit operations of the skill table, bound to the table that chose it at launch.
// Small and copyable, so arming a bullet allocates nothing.
struct HitOperation {
    using Operation = void (BattleActiveAction::*)(CombatUnit& bc, CombatEnemy& be);

    eng::Ref<BattleActiveAction> action;
    Operation operation = nullptr;

    explicit operator bool() const;
    void operator()(CombatUnit& bc, CombatEnemy& be) const;
};
