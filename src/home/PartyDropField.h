#pragma once

#include <functional>

#include "engine/Node.h"

class PartyCharacter;

// The drop target of a deck slot: a character card dropped here goes to the party screen,
// which puts the character in the slot.
class PartyDropField : public eng::Node {
public:
    PartyDropField(std::string name, int deckNumber);

    int fieldDeckNumber;
    eng::Ref<PartyCharacter> partyCharacter;
    bool dropEnabled = true;
    // Takes the drop of a card's character on slot position fieldDeckNumber.
    std::function<void(int deckNumber, const PartyCharacter& dropped)> onDrop;

    bool OnDrop(const eng::PointerEvent& e) override;
};
