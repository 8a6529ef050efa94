/*
 * Builds one card of the gacha list and fills it from the group it holds. The constructor makes
 * the nodes with empty texts and then calls ContentInit, which copies the group's picture, name,
 * draw count and price into them. After a change to gatyaGroupSet, ContentInit has to run again
 * for the card to show it. A press passes the held group on to onPress.
 */
#include "home/SelectGatyaContent.h"

#include "app/Ui.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/GatyaPricePlate.h"

namespace {
constexpr eng::Vec2 kBannerSize{560, 269};
constexpr float kInfoX = 290;
}  // namespace

SelectGatyaContent::SelectGatyaContent(GatyaGroupSet group, std::string name)
    : eng::Node(std::move(name)), gatyaGroupSet(std::move(group)) {
    size = kSize;
    auto* card = ui::Panel(this, "card", kSize, {});
    card->raycastTarget = false;
    // The banner's centre is -580 + 30 + 280 = -270, so it spans -550 to 10. The title, 540 wide
    // around kInfoX, starts at 20 and stays clear of it.
    auto* banner = ui::Picture(this, "gatyaImage", "", kBannerSize, {-kSize.x / 2 + 30 + kBannerSize.x / 2, 0});
    gatyaImage = banner;
    // Two lines of a long English title still clear the chip below.
    auto* title = ui::Paragraph(this, "gatyaTitleText", "", {540, 130}, {kInfoX, -95}, ui::kBodyText);
    title->align = eng::TextAlign::Center;
    title->valign = eng::TextVAlign::Middle;
    gatyaTitleText = title;
    auto* chip = ui::Rect(this, "amountChip", {200, 58}, {kInfoX, 24}, ui::palette::kLavender);
    ui::MakeRounded(chip, 29);
    amountText = ui::Label(chip, "amountText", "", {190, 56}, {}, ui::kSmallText, eng::Color::White());
    auto* price = Add<GatyaPricePlate>(eng::Vec2{420, 100}, ui::kHeadingText);
    price->position = {kInfoX, 110};
    pricePlate = price;
    // These two refer to the price plate's own nodes; the card builds no second icon or value
    // text.
    currencyImage = price->currencyImage;
    valueText = price->valueText;
    // The whole card takes the press; the button itself is invisible.
    auto* button = ui::Button(
        this, "selectButton", "", kSize, {}, [this] { PressGatyaButton(); }, ui::ButtonStyle::Neutral);
    button->sprite = nullptr;
    button->color = eng::Color::Clear();
    selectButton = button;
    // Comes last because it writes through the references set above.
    ContentInit();
}

std::string SelectGatyaContent::AmountCaption(int gatyaAmount) {
    // One draw has its own wording in both languages; any other count, 0 included, takes the
    // number and the suffix.
    if (gatyaAmount == 1) return ui::Tr("1回", "1 draw");
    return std::to_string(gatyaAmount) + ui::Tr("連", " draws");
}

void SelectGatyaContent::ContentInit() {
    const GatyaGroupSet& group = gatyaGroupSet;
    ui::SetPicture(gatyaImage.get(), group.groupSprite);
    gatyaTitleText->text = group.GetLocalizeGroupName();
    amountText->text = AmountCaption(group.gatyaAmount);
    pricePlate->SetPrice(group.currencyNumber, group.value);
}

void SelectGatyaContent::PressGatyaButton() {
    // Until onPress is given, a press does nothing.
    if (onPress) onPress(gatyaGroupSet);
}
