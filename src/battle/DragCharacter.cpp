/*
 * Turns pointer events on a slot into range display and movement of the field's shared DragImage.
 * A drag runs from DragInit through position updates to DragEnd, and each handler first checks
 * that the slot still exists.
 */
#include "battle/DragCharacter.h"

#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/DragImage.h"

DragCharacter::DragCharacter(eng::Ref<BattleCharacter> slot, eng::Vec2 slotSize)
    : eng::Node("dragCharacter"), parentTransform(slot), battleCharacter(std::move(slot)) {
    size = slotSize;
}

bool DragCharacter::OnPointerDown(const eng::PointerEvent&) {
    if (BattleCharacter* slot = battleCharacter.get()) slot->ShowEnableHani();
    return true;
}

bool DragCharacter::OnPointerUp(const eng::PointerEvent&) {
    if (BattleCharacter* slot = battleCharacter.get()) slot->ShowDisableHani();
    return true;
}

bool DragCharacter::OnBeginDrag(const eng::PointerEvent& e) {
    BattleCharacter* slot = battleCharacter.get();
    // An empty slot refuses the drag before the shared picture is touched.
    if (!slot || slot->EmptyCheck()) return false;
    DragImage& picture = *slot->battleCharacterField->dragImage;
    picture.DragInit(*slot);
    // Placed at once, so the picture does not show up where the previous drag left it.
    picture.SetWorldPosition(e.position);
    slot->ShowDisableHani();
    return true;
}

bool DragCharacter::OnDrag(const eng::PointerEvent& e) {
    BattleCharacter* slot = battleCharacter.get();
    if (!slot) return false;
    slot->battleCharacterField->dragImage->SetWorldPosition(e.position);
    return true;
}

bool DragCharacter::OnEndDrag(const eng::PointerEvent&) {
    BattleCharacter* slot = battleCharacter.get();
    if (!slot) return false;
    // The picture itself decides whether to glide home, depending on whether a drop has already
    // put it away.
    slot->battleCharacterField->dragImage->DragEnd();
    return true;
}
