#pragma once

#include <string>

#include "engine/Node.h"
#include "home/GatyaHistory.h"

class AttributeMarkImage;

namespace eng {
class Image;
class Text;
}  // namespace eng
class CharacterMaster;
class GatyaStarRow;

// One line of the pull history: when, from which group, whom and how many stars.
class GatyaHistoryContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{1020, 150};

    explicit GatyaHistoryContent(std::string name = "GatyaHistoryContent");

    eng::Ref<eng::Image> characterImage;
    eng::Ref<AttributeMarkImage> attributeMark;
    eng::Ref<eng::Text> characterNameText;
    eng::Ref<eng::Text> groupNameText;
    eng::Ref<eng::Text> timeText;
    eng::Ref<GatyaStarRow> starImageList;

    // The character's row, when the table still has it.
    void ContentInit(const GatyaHistory::Pull& pull, const CharacterMaster* cm);
};
