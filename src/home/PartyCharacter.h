#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"

class AttributeMarkImage;

namespace eng {
class Image;
class Text;
}  // namespace eng
class CharacterMaster;
class PartyCharacterPlusAmount;
class PartyDragCharacter;

// One character card of the party screen: an entry of the owned-character grid, or the card
// inside a deck slot. An empty slot's card has no character.
class PartyCharacter : public eng::Node {
public:
    // Background of grid entries whose character is in the current deck.
    static constexpr eng::Color selectColor{1, 105 / 255.0f, 50 / 255.0f, 1};
    static constexpr eng::Vec2 kSize{216, 264};
    static constexpr int kStars = 5;

    explicit PartyCharacter(std::string name = "PartyCharacter");

    std::shared_ptr<CharacterMaster> characterMaster;
    eng::Ref<PartyDragCharacter> partyDragCharacter;
    eng::Ref<eng::Image> characterImage;
    eng::Ref<AttributeMarkImage> attributeMark;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> costText;
    eng::Ref<eng::Image> costBGImage;
    std::vector<eng::Ref<eng::Image>> starImageList;
    eng::Ref<eng::Image> bgImage;
    eng::Ref<PartyCharacterPlusAmount> partyCharacterPlusAmount;

    // What a tap on the card does, given by whoever holds it: a grid entry opens the detail
    // screen, a slot's card asks its slot.
    std::function<void()> onTap;

    // Shows a character row (null: an empty slot).
    void ContentInit(std::shared_ptr<CharacterMaster> cm);
    // Visibility, dragging, level and badge from the player's progress.
    void ContentUpdate();
    void SetDefaultColor();
    void SetSelectColor();
    void OnTap();

    // -1 for an empty entry.
    int GetCharacterNumber() const;
    int GetCharacterLevel() const;
    int GetCharacterRareRate() const;
    int GetCharacterPlusAmount() const;
    int GetCharacterAtk() const;
    int GetCharacterAtkRange() const;
    int GetCharacterAttributeNumber() const;

    void SetDragEnabled(bool enabled);
    bool IsOwned() const;

private:
    eng::Ref<eng::Image> emptyMark_;
};
