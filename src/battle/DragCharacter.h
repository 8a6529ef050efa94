#pragma once

#include "engine/Node.h"

class BattleCharacter;

// The drag source of a slot: it takes the press only while the slot holds a unit. A press
// shows the unit's range; a drag carries the floating picture.
class DragCharacter : public eng::Node {
public:
    DragCharacter(eng::Ref<BattleCharacter> slot, eng::Vec2 slotSize);

    eng::Ref<eng::Node> parentTransform;
    eng::Ref<BattleCharacter> battleCharacter;

    void SetDragEnable(bool enable) { raycastTarget = enable; }

    bool OnPointerDown(const eng::PointerEvent& e) override;
    bool OnPointerUp(const eng::PointerEvent& e) override;
    bool OnBeginDrag(const eng::PointerEvent& e) override;
    bool OnDrag(const eng::PointerEvent& e) override;
    bool OnEndDrag(const eng::PointerEvent& e) override;
};
