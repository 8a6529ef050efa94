/*
 * Shows a copy of the dragged character under the pointer and, once the drag has ended, glides it
 * back to its card. DragInit starts it, DragEnd hands the movement to Update, and DragEndAndNoMove
 * hides it at once.
 */
#include "home/PartyDragImage.h"

#include "app/Ui.h"
#include "engine/Image.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/PartyCharacter.h"

PartyDragImage::PartyDragImage(std::string name) : eng::Node(std::move(name)) {
    size = PartyCharacter::kSize;
    auto* picture = ui::Picture(this, "characterImage", "", {200, 200});
    characterImage = picture;
    SetActive(false);
}

void PartyDragImage::DragInit(PartyCharacter* pc) {
    // While dragging, the picture must not catch the pointer itself, so that what lies beneath can
    // be found.
    blocksRaycasts = false;
    isDragEnd = false;
    partyCharacter = pc;
    eng::Image* source = pc ? pc->characterImage.get() : nullptr;
    if (source) {
        characterImage->sprite = source->sprite;
        characterImage->color = source->color;
        characterImage->sliceBorder = source->sliceBorder;
    }
    SetActive(true);
}

void PartyDragImage::DragEnd() {
    blocksRaycasts = true;
    isDragEnd = true;
}

void PartyDragImage::DragEndAndNoMove() {
    SetActive(false);
    partyCharacter = nullptr;
}

void PartyDragImage::Update() {
    if (!isDragEnd) return;
    PartyCharacter* source = partyCharacter.get();
    // The card may be gone by now; with nowhere to return to, the picture just hides.
    if (!source) {
        SetActive(false);
        return;
    }
    float scale = 1;
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeUIMaster) {
        scale = HomeMaster::s_HomeMaster->homeUIMaster->LayoutScale();
    }
    const eng::Vec2 target = source->WorldPosition();
    // One step per Update, scaled with the layout so the return looks alike at different window
    // sizes.
    const eng::Vec2 next = eng::MoveTowards(WorldPosition(), target, kReturnStep * scale);
    SetWorldPosition(next);
    // Less than one unit away counts as arrived, so no exact match of positions is needed.
    if (eng::Vec2::Distance(next, target) < 1) DragEndAndNoMove();
}
