#pragma once

#include <functional>
#include <string>

#include "data/CrystalShopSet.h"
#include "engine/Node.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// One offer card of the shop: a picture of what it gives, the amount, and the price in
// crystals on its buy button.
class ShopContentText : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{272, 520};

    // picture: the offer's art; unit: the caption under the amount ("Gold").
    ShopContentText(std::string name, const std::string& picture, const std::string& unit);

    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::Button> buyButton;
    // Where a press of the buy button goes; the shop gives it.
    std::function<void()> onPress;

    // Price label = value, amount label = amount, plain integers.
    void TextInit(const CrystalShopSet& css);
};
