#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"

namespace eng {
class Image;
}
class CharacterMaster;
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
    // Where a tap goes, with the slot position, given by the party screen: the purchase of a
    // locked slot, or the detail of the slot's character.
    std::function<void(int slot)> onRockPress;
    std::function<void(int slot)> onCharacterPress;

    int SlotPosition() const;
    // Whether the slot position is open: bought, or open from the start.
    bool IsOpen() const;
    // Lock icon and drop target from the purchase state, then the card.
    void ContentInit(std::shared_ptr<CharacterMaster> cm);
    // Lock icon and drop target from the slot position's purchase state.
    void RockInit();
    // A tap: buy a locked slot, or see the slot's character.
    void PressDeckButton();
};
