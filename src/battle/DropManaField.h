#pragma once

#include "engine/Node.h"

class BattleCharacterField;
class BattleCreateButtonParent;

// The sale area of the summon bar: a unit dropped here is sold for half its current cost.
class DropManaField : public eng::Node {
public:
    DropManaField(eng::Ref<BattleCreateButtonParent> bar, eng::Ref<BattleCharacterField> slots, eng::Vec2 areaSize);

    eng::Ref<BattleCreateButtonParent> battleCreateButtonParent;
    eng::Ref<BattleCharacterField> battleCharacterField;

    bool OnDrop(const eng::PointerEvent& e) override;
};
