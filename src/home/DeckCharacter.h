#pragma once

#include "engine/Node.h"

namespace eng {
class Image;
}
class PartyCharacter;
class PartyDropField;

// One of the ten slots of the deck on show: its card, the drop target over it, and the lock
// of a slot position not bought yet.
class DeckCharacter : public eng::Node {
public:
    DeckCharacter(std::string name, int slotPosition);

    eng::Ref<PartyDropField> partyDropField;
    eng::Ref<eng::Image> rockImageObject;
    eng::Ref<PartyCharacter> partyCharacter;

    int SlotPosition() const;
    // Lock icon and drop target from the slot position's purchase state.
    void RockInit();
    // A tap: buy a locked slot, or see the slot's character.
    void PressDeckButton();
};
