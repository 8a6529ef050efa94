/*
 * Builds one offer card and leaves its numbers blank until TextInit writes them. The card holds no
 * offer and knows no rules: its owner passes the numbers in, sets whether the button can be
 * pressed, and gets presses through onPress.
 */
#include "home/ShopContentText.h"

#include "app/Ui.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kPictureSize = 220;
constexpr eng::Vec2 kButtonSize{244, 124};
}  // namespace

ShopContentText::ShopContentText(std::string name, const std::string& picture, const std::string& unit)
    : eng::Node(std::move(name)) {
    size = kSize;
    auto* back = ui::Panel(this, "back", kSize, {}, ui::palette::kPanelSoft, ui::kChipRadius + 8);
    back->raycastTarget = false;
    ui::Picture(this, "picture", picture, {kPictureSize, kPictureSize}, {0, -128});
    amountText = ui::Label(this, "amountText", "", {kSize.x - 24, 80}, {0, 34}, ui::kHeadingText);
    amountText->shrinkToFit = true;
    ui::Label(this, "unitText", unit, {kSize.x - 24, 50}, {0, 88}, ui::kSmallText, ui::palette::kInkSoft);
    // onPress is read at the moment of the press, so the owner can set it after the card is built;
    // while it is unset, a press does nothing.
    buyButton = ui::Button(this, "buyButton", "", kButtonSize, {0, 180}, [this] {
        if (onPress) onPress();
    });
    ui::Picture(buyButton.get(), "crystalIcon", "UI/icon_crystal", {72, 72}, {-74, -4}, ui::palette::kSky);
    // The caption of the button is the price, beside the crystal.
    eng::Text* price = ui::ButtonLabel(buyButton.get());
    // This is the label the button made for itself, built with an empty caption. It is renamed,
    // narrowed and moved right to leave room for the crystal icon.
    price->SetName("valueText");
    price->size = {140, 100};
    price->position = {30, -4};
    price->shrinkToFit = true;
    valueText = price;
}

void ShopContentText::TextInit(const CrystalShopSet& css) {
    valueText->text = std::to_string(css.value);
    amountText->text = std::to_string(css.amount);
}
