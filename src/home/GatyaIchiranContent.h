#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

class AttributeMarkImage;

namespace eng {
class Image;
class Text;
}  // namespace eng
class CharacterMaster;
class GatyaStarRow;

// One character of a gacha group's pool on the group page: its picture, stars and name.
class GatyaIchiranContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{208, 272};

    explicit GatyaIchiranContent(std::string name = "GatyaIchiranContent");

    eng::Ref<eng::Image> characterImage;
    eng::Ref<AttributeMarkImage> attributeMark;
    eng::Ref<GatyaStarRow> starImageList;
    eng::Ref<eng::Text> nameText;

    void ContentInit(const CharacterMaster& cm);
};
