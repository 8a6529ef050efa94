#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

class AttributeMarkImage;

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng
class CharacterMaster;
class GatyaOpenEffect;
class GatyaStarRow;

// One result box of a draw: a closed chest that hints at the rarity, opened by a tap into the
// character it held; a tap on the character opens its detail screen.
class GatyaResultContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{216, 340};
    // How long a box takes to drop into its place.
    static constexpr float kDropTime = 0.22f;

    explicit GatyaResultContent(std::string name = "GatyaResultContent");

    eng::Ref<eng::Button> characterParentObject;
    eng::Ref<eng::Button> boxObject;
    eng::Ref<eng::Image> chestImage;
    eng::Ref<eng::Image> characterImage;
    eng::Ref<AttributeMarkImage> attributeMark;
    eng::Ref<eng::Text> nameText;
    eng::Ref<GatyaStarRow> starImageList;
    eng::Ref<GatyaOpenEffect> openEffect;
    std::shared_ptr<CharacterMaster> characterMaster;
    bool isOpend = false;

    // Given by the result screen: the chest picture for a drawn rarity, what runs once the box
    // is opened, and the opening sound.
    std::function<std::shared_ptr<eng::Sprite>(int rareRate)> chestBoxSprite;
    std::function<void()> onOpened;
    std::function<void()> onOpenSE;

    // Fills the box with a drawn character, closed and hidden until the reveal drops it in.
    void ContentInit(std::shared_ptr<CharacterMaster> cm);
    void OpenBox();
    void OpenSE();
    void OpenCharacterDiscPanel();

private:
    void BuildChest(eng::Node* body);
    void BuildCharacter(eng::Node* body);
};
