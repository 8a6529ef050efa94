#pragma once

#include "engine/Node.h"

class BattlePanel;

// The sale area of the summon bar: a unit dropped here is sold for half its current cost.
class DropManaField : public eng::Node {
public:
    DropManaField(eng::Ref<BattlePanel> panel, eng::Vec2 areaSize);

    eng::Ref<BattlePanel> battlePanel;

    bool OnDrop(const eng::PointerEvent& e) override;
};
