#pragma once

#include <functional>
#include <string>

#include "data/GatyaGroupSet.h"
#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class GatyaPricePlate;

// One gacha group of the gacha screen's list: its picture, title, draws per press and price.
// A press opens the group's page.
class SelectGatyaContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{1160, 330};

    SelectGatyaContent(GatyaGroupSet group, std::string name = "SelectGatyaContent");

    eng::Ref<eng::Text> gatyaTitleText;
    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::Image> gatyaImage;
    eng::Ref<GatyaPricePlate> pricePlate;
    eng::Ref<eng::Image> currencyImage;
    eng::Ref<eng::Button> selectButton;
    GatyaGroupSet gatyaGroupSet;
    // Where a press goes, with the group; the gacha screen gives it.
    std::function<void(const GatyaGroupSet&)> onPress;

    // Fills the button from its group.
    void ContentInit();
    void PressGatyaButton();

    // "1回" / "10連" (Japanese), "1 draw" / "10 draws".
    static std::string AmountCaption(int gatyaAmount);
};
