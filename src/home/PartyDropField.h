#pragma once

#include "engine/Node.h"

class PartyCharacter;

// The drop target of a deck slot: a character card dropped here takes the slot, and the
// character it replaces goes back to the grid or to the dropped one's old slot.
class PartyDropField : public eng::Node {
public:
    PartyDropField(std::string name, int deckNumber);

    int fieldDeckNumber;
    eng::Ref<PartyCharacter> partyCharacter;
    bool dropEnabled = true;

    bool OnDrop(const eng::PointerEvent& e) override;
    // The drop of a card's character on this slot.
    void DropCharacter(const PartyCharacter& dropped);
};
