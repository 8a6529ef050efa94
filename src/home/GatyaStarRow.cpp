/*
 * Builds five stars once, centred on the node, and afterwards only swaps their pictures to show a
 * rarity.
 */
#include "home/GatyaStarRow.h"

#include "app/Ui.h"
#include "engine/Image.h"

namespace {
const char* const kStarLit = "UI/icon_star";
const char* const kStarUnlit = "UI/icon_star_empty";
}  // namespace

GatyaStarRow::GatyaStarRow(float starSize, float gap, std::string name) : eng::Node(std::move(name)) {
    size = {kStars * starSize + (kStars - 1) * gap, starSize};
    for (int i = 0; i < kStars; ++i) {
        // Size 40 and gap 10 put the centres at -100, -50, 0, 50 and 100.
        const float x = (i - (kStars - 1) / 2.0f) * (starSize + gap);
        stars.emplace_back(
            ui::Picture(this, "star" + std::to_string(i), kStarLit, {starSize, starSize}, {x, 0}, ui::palette::kLemon));
    }
}

void GatyaStarRow::SetRareRate(int rareRate) {
    // Rarity counts from 0, so 2 lights stars 0, 1 and 2; a negative one lights none.
    for (int i = 0; i < kStars; ++i)
        ui::SetPicture(stars[i].get(), rareRate >= i ? kStarLit : kStarUnlit, ui::palette::kLemon);
}
