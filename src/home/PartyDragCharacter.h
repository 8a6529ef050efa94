#pragma once

#include "engine/Node.h"

class PartyCharacter;

// The pointer area of a character card: a drag picks the character up (when dragging is on),
// a tap goes to the card.
class PartyDragCharacter : public eng::Node {
public:
    explicit PartyDragCharacter(std::string name = "partyDragCharacter");

    eng::Ref<PartyCharacter> partyCharacter;
    bool dragEnabled = false;

    bool OnBeginDrag(const eng::PointerEvent& e) override;
    bool OnDrag(const eng::PointerEvent& e) override;
    bool OnEndDrag(const eng::PointerEvent& e) override;
    bool OnPointerClick(const eng::PointerEvent& e) override;
};
