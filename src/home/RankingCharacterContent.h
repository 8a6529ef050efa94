#pragma once

#include <memory>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Image;
}
class AttributeMarkImage;
class CharacterMaster;
struct ServerDeckData;

// One deck picture of a ranking row.
class RankingCharacterContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{96, 96};

    explicit RankingCharacterContent(std::string name = "RankingCharacterContent");

    eng::Ref<eng::Image> characterImage;
    // The attribute's shape, at the bottom right, while the marks are shown.
    eng::Ref<AttributeMarkImage> attributeMark;

    // Shows the picture of the slot's character; an empty slot, or a number the character
    // table does not hold, hides the picture rather than show a wrong one.
    void ContentInit(const ServerDeckData& sdd, const std::vector<std::shared_ptr<CharacterMaster>>& characters);
    void SelfClose();
};
