#pragma once

#include "engine/Ref.h"

class BattleActiveAction;
class BattleCharacter;
class BattleEnemy;

// One of the hit operations of the skill table, bound to the table that chose it at launch.
// Small and copyable, so arming a bullet allocates nothing.
struct HitOperation {
    using Operation = void (BattleActiveAction::*)(BattleCharacter& bc, BattleEnemy& be);

    eng::Ref<BattleActiveAction> action;
    Operation operation = nullptr;

    explicit operator bool() const;
    void operator()(BattleCharacter& bc, BattleEnemy& be) const;
};
