#pragma once

#include "engine/Node.h"

namespace eng {
class Image;
}

// One page dot of the party screen: larger and grey for the deck on show.
class DeckNumberObject : public eng::Node {
public:
    static constexpr eng::Color selectColor{180 / 255.0f, 180 / 255.0f, 180 / 255.0f, 1};
    static constexpr eng::Vec2 kSelectedSize{25, 25};
    static constexpr eng::Vec2 kOtherSize{20, 20};

    DeckNumberObject(std::string name, int deckNumber);

    eng::Ref<eng::Node> rectTransform;
    eng::Ref<eng::Image> image;
    int deckNumber;

    void SetColorAndSize(int num);
};
