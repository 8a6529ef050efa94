/*
 * Turns pointer gestures on a character card into calls on the floating drag picture or on the
 * card. A drag runs from OnBeginDrag, which fills and shows the picture, through OnDrag to
 * OnEndDrag, which only marks the end.
 */
#include "home/PartyDragCharacter.h"

#include "app/SoundManager.h"
#include "home/PartyCharacter.h"
#include "home/PartyDragImage.h"

PartyDragCharacter::PartyDragCharacter(std::string name) : eng::Node(std::move(name)) { raycastTarget = true; }

bool PartyDragCharacter::OnBeginDrag(const eng::PointerEvent& e) {
    // Without dragging the gesture goes on to the list below, which scrolls.
    if (!dragEnabled || !partyCharacter) return false;
    PartyDragImage* image = partyDragImage.get();
    if (!image) return false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(2);
    image->DragInit(partyCharacter.get());
    image->SetWorldPosition(e.position);
    return true;
}

bool PartyDragCharacter::OnDrag(const eng::PointerEvent& e) {
    if (PartyDragImage* image = partyDragImage.get(); image && image->ActiveSelf() && !image->isDragEnd) {
        // The picture follows the pointer only while it is shown and the drag is not over, so a
        // late event cannot pull it off its way back.
        image->SetWorldPosition(e.position);
    }
    return true;
}

bool PartyDragCharacter::OnEndDrag(const eng::PointerEvent&) {
    if (PartyDragImage* image = partyDragImage.get()) image->DragEnd();
    return true;
}

bool PartyDragCharacter::OnPointerClick(const eng::PointerEvent&) {
    // Does not look at dragEnabled, so a card that cannot be dragged still answers a tap.
    if (PartyCharacter* card = partyCharacter.get()) card->OnTap();
    return true;
}
