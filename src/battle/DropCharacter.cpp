/*
 * Resolves a drop by finding the unit behind the dragged node and passing it to this slot's own
 * unit, returning false when either is missing.
 */
#include "battle/DropCharacter.h"

#include "battle/BattleCharacter.h"
#include "battle/DragCharacter.h"

DropCharacter::DropCharacter(eng::Ref<BattleCharacter> slot, eng::Vec2 slotSize)
    : eng::Node("dropCharacter"), battleCharacter(std::move(slot)) {
    size = slotSize;
    raycastTarget = true;
}

bool DropCharacter::OnDrop(const eng::PointerEvent& e) {
    auto* source = dynamic_cast<DragCharacter*>(e.dragged);
    BattleCharacter* from = source ? source->battleCharacter.get() : nullptr;
    BattleCharacter* to = battleCharacter.get();
    if (!from || !to) return false;
    to->DropCheck(*from);
    return true;
}
