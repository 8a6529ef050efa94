/*
 * Shows a unit's picture while it is dragged and glides it back to its slot afterwards. The
 * battleCharacter reference links the steps: DragInit sets it, PutAway clears it, and DragEnd
 * starts the glide only if it is still set.
 */
#include "battle/DragImage.h"

#include "battle/BattleCharacter.h"

DragImage::DragImage() : eng::Image("dragImage") {
    size = {170, 170};
    preserveAspect = true;
    alpha = 0.85f;
    SetActive(false);
}

void DragImage::DragInit(BattleCharacter& bc) {
    // The picture lies under the pointer, so it must let raycasts through for the slot below to be
    // hit.
    blocksRaycasts = false;
    isDragEnd = false;
    battleCharacter = &bc;
    sprite = bc.characterImage->sprite;
    SetActive(true);
}

void DragImage::DragEnd() {
    blocksRaycasts = true;
    // A drop that already used the unit put the picture away; nothing to glide back.
    isDragEnd = static_cast<bool>(battleCharacter);
}

void DragImage::DragEndAndNoMove() {
    isDragEnd = false;
    blocksRaycasts = true;
    PutAway();
}

void DragImage::PutAway() {
    SetActive(false);
    battleCharacter = nullptr;
    sprite = nullptr;
}

void DragImage::Update() {
    if (!isDragEnd) return;
    BattleCharacter* slot = battleCharacter.get();
    if (!slot) {
        isDragEnd = false;
        PutAway();
        return;
    }
    const eng::Vec2 home = slot->WorldPosition();
    // The step is scaled with the parent, so the glide covers the same layout distance per update
    // at any display scale.
    const float layoutScale = Parent() ? Parent()->WorldScale().x : 1.0f;
    if (eng::Vec2::Distance(WorldPosition(), home) > 1) {
        SetWorldPosition(eng::MoveTowards(WorldPosition(), home, kGlideStep * layoutScale));
        return;
    }
    isDragEnd = false;
    PutAway();
}
