#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Image;
}

// A row of five rarity stars, lit up to a character's rarity: rarity r shows r + 1 stars.
class GatyaStarRow : public eng::Node {
public:
    static constexpr int kStars = 5;

    // Stars of the given size, with a gap between them.
    GatyaStarRow(float starSize, float gap, std::string name = "starImageList");

    std::vector<eng::Ref<eng::Image>> stars;

    void SetRareRate(int rareRate);
};
