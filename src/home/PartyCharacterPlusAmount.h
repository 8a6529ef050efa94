#pragma once

#include "engine/Node.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng
class CharacterSaveData;

// The duplicate badge of a character: "+n" with an outline, or "極" with a looping highlight
// once the character holds every duplicate it can.
class PartyCharacterPlusAmount : public eng::Node {
public:
    explicit PartyCharacterPlusAmount(std::string name = "partyCharacterPlusAmount");

    eng::Ref<eng::Text> plusAmountText;
    eng::Ref<eng::Image> badgeImage;
    eng::Ref<eng::Animator> anim;

    // Builds the badge's label and highlight under a parent, sized to fit a box.
    static PartyCharacterPlusAmount* Create(eng::Node* parent, eng::Vec2 size, float fontSize);

    void SetPlusAmountText(const CharacterSaveData& csd);
    // The outline of the label; off while the highlight runs.
    void SetOutline(bool on);
};
