#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng
class MapSaveData;
class StageGiftMaster;

// One stage button of the world map: its number, the map's frame, and the first-clear gift
// while the stage is still to be won. Stages beyond the next one are dark and cannot be
// pressed.
class MapStageContent : public eng::Node {
public:
    static constexpr eng::Color darkColor{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    static constexpr eng::Vec2 kSize{240, 240};

    explicit MapStageContent(std::string name = "MapStageContent");

    eng::Ref<eng::Text> stageNumberText;
    eng::Ref<eng::Image> stageFrame;
    eng::Ref<eng::Image> stageGiftImage;
    eng::Ref<eng::Button> myButton;
    int stageNumber = 0;
    // Where a press goes, with the stage number; the world map gives it.
    std::function<void(int stageNum)> onPress;

    // Fills the row from the player's progress on its map, the map's frame and the stage's
    // gift row.
    void ContentInit(int stageNum, const MapSaveData& map, const std::string& frame, const StageGiftMaster* gift);
    void PressStageButton();

private:
    void ShowGift(const StageGiftMaster* gift);
};
