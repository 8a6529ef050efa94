/*
 * Lays out an icon and an amount in proportion to the plate's size, then fills both in SetPrice.
 */
#include "home/GatyaPricePlate.h"

#include "app/Ui.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"

GatyaPricePlate::GatyaPricePlate(eng::Vec2 plateSize, float fontSize, std::string name) : eng::Node(std::move(name)) {
    size = plateSize;
    auto* back = ui::Rect(this, "back", plateSize, {}, ui::palette::kPanelSoft);
    // A radius of half the height makes the ends fully round.
    ui::MakeRounded(back, static_cast<int>(plateSize.y / 2));
    const float iconSize = plateSize.y * 0.75f;
    auto* icon = Add<eng::Image>("currencyImage");
    icon->size = {iconSize, iconSize};
    icon->position = {-plateSize.x / 2 + plateSize.y / 2 + 10, 0};
    icon->preserveAspect = true;
    currencyImage = icon;
    // A 440 by 140 plate gives an icon of 105 centred at -140 and a text width of 260, spanning
    // -60 to 200. The plate must be wider than its height plus 40, or no room is left for the
    // amount.
    const float valueWidth = plateSize.x - plateSize.y - 40;
    valueText =
        ui::Label(this, "valueText", "", {valueWidth, plateSize.y * 0.9f}, {plateSize.x / 2 - 20 - valueWidth / 2, 0},
                  fontSize, ui::palette::kInk, eng::TextAlign::Right);
}

void GatyaPricePlate::SetPrice(int currencyNumber, int value) {
    // Without the Home scene's UI the icon keeps its previous sprite, while the amount is still
    // set.
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeUIMaster) {
        currencyImage->SetSprite(HomeMaster::s_HomeMaster->homeUIMaster->GetCurrencySprite(currencyNumber));
    }
    valueText->text = std::to_string(value);
}
