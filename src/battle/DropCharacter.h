#pragma once

#include "engine/Node.h"

class BattleCharacter;

// The drop target of a slot: a unit released over it is handed to the slot's drop rule.
class DropCharacter : public eng::Node {
public:
    DropCharacter(eng::Ref<BattleCharacter> slot, eng::Vec2 slotSize);

    eng::Ref<BattleCharacter> battleCharacter;

    bool OnDrop(const eng::PointerEvent& e) override;
};
