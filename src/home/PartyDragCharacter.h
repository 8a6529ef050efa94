#pragma once

#include "engine/Node.h"

class PartyCharacter;
class PartyDragImage;

// The pointer area of a character card: a drag picks the character up (when dragging is on),
// a tap goes to the card.
class PartyDragCharacter : public eng::Node {
public:
    explicit PartyDragCharacter(std::string name = "partyDragCharacter");

    eng::Ref<PartyCharacter> partyCharacter;
    // The picture that follows the pointer, the party screen's; no drag without it.
    eng::Ref<PartyDragImage> partyDragImage;
    bool dragEnabled = false;

    bool OnBeginDrag(const eng::PointerEvent& e) override;
    bool OnDrag(const eng::PointerEvent& e) override;
    bool OnEndDrag(const eng::PointerEvent& e) override;
    bool OnPointerClick(const eng::PointerEvent& e) override;
};
