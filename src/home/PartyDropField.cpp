/*
 * Checks what was dropped and hands its character to onDrop. Only a PartyDragCharacter with a
 * character is accepted, and nothing while dropEnabled is false.
 */
#include "home/PartyDropField.h"

#include "home/PartyCharacter.h"
#include "home/PartyDragCharacter.h"

PartyDropField::PartyDropField(std::string name, int deckNumber)
    : eng::Node(std::move(name)), fieldDeckNumber(deckNumber) {}

bool PartyDropField::OnDrop(const eng::PointerEvent& e) {
    if (!dropEnabled) return false;
    auto* source = dynamic_cast<PartyDragCharacter*>(e.dragged);
    if (!source || !source->partyCharacter) return false;
    if (onDrop) onDrop(fieldDeckNumber, *source->partyCharacter);
    return true;
}
