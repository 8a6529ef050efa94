#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// One row of the item box: a battle item's picture, name and description. The row of the item
// the current deck takes into battle is red, every other one white; a tap chooses the row's item.
class HomeItemContent : public eng::Node {
public:
    static constexpr eng::Color normalColor = eng::Color::White();
    static constexpr eng::Color selectColor = eng::Color::Rgb(0xe85a5a);
    static constexpr eng::Vec2 kSize{1000, 280};

    explicit HomeItemContent(std::string name = "HomeItemContent");

    eng::Ref<eng::Image> itemImage;
    eng::Ref<eng::Button> bg;
    eng::Ref<eng::Text> itemName;
    eng::Ref<eng::Text> disc;
    // "Chosen" on the red row, so the colour is never the only sign.
    eng::Ref<eng::Node> selectMark;
    int itemNumber = -1;
    // Runs after a tap has chosen this row's item; the item box refills its rows.
    std::function<void()> onChosen;

    // Shows the row while the player owns battle item itemNum, hides it otherwise.
    void ContentInit(int itemNum);
    void SetMyColor();
    void ItemSetButton();

    // Whether the current deck takes this item into battle.
    static bool IsChosen(int itemNum);
};
