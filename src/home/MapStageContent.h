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
// while the stage is still to be won. A cleared stage wears a star, the next one to play a
// glowing rim and a "NEXT" tag, and the dark locked ones a padlock; a press on a locked stage
// asks for the stage before it.
class MapStageContent : public eng::Node {
public:
    static constexpr eng::Color darkColor{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    static constexpr eng::Vec2 kSize{240, 240};

    explicit MapStageContent(std::string name = "MapStageContent");

    eng::Ref<eng::Text> stageNumberText;
    eng::Ref<eng::Image> stageFrame;
    eng::Ref<eng::Image> stageGiftImage;
    eng::Ref<eng::Button> myButton;
    eng::Ref<eng::Image> nextMark;
    eng::Ref<eng::Image> clearMark;
    eng::Ref<eng::Image> lockMark;
    int stageNumber = 0;
    bool locked = false;
    // Where a press goes, with the stage number, and where a press on a locked stage goes; the
    // world map gives both.
    std::function<void(int stageNum)> onPress;
    std::function<void()> onLockedPress;

    // Fills the row from the player's progress on its map, the map's frame and the stage's
    // gift row.
    void ContentInit(int stageNum, const MapSaveData& map, const std::string& frame, const StageGiftMaster* gift);
    void PressStageButton();

private:
    void ShowGift(const StageGiftMaster* gift);
};
