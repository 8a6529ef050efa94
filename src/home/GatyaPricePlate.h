#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// A gacha group's price on a rounded plate: the currency's icon, then the amount.
class GatyaPricePlate : public eng::Node {
public:
    // The plate's height sets the icon's size; the amount uses the given text size.
    GatyaPricePlate(eng::Vec2 plateSize, float fontSize, std::string name = "pricePlate");

    eng::Ref<eng::Image> currencyImage;
    eng::Ref<eng::Text> valueText;

    void SetPrice(int currencyNumber, int value);
};
