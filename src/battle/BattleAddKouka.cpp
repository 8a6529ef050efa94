/*
 * Builds a tinted chip with an icon and a percentage, which stays hidden until ContentInit
 * receives a multiplier above 1.
 */
#include "battle/BattleAddKouka.h"

#include "app/Ui.h"

BattleAddKouka::BattleAddKouka(std::string name, const std::string& icon, eng::Color tint)
    : eng::Node(std::move(name)) {
    size = {134, 64};
    auto* chip = ui::Panel(this, "chip", size, {}, tint, ui::kChipRadius);
    chip->raycastTarget = false;
    ui::Picture(chip, "icon", icon, {54, 54}, {-38, 0}, eng::Color::White());
    addAmountText = ui::Label(chip, "addAmountText", "", {90, 56}, {24, 0}, 34, eng::Color::White());
    addAmountText->outline = 3;
    addAmountText->outlineColor = ui::palette::kInk;
    SetActive(false);
}

void BattleAddKouka::ContentInit(float addAmount) {
    if (addAmount <= 1) {
        SetActive(false);
        return;
    }
    // Subtracting 99.9 instead of 100 absorbs float rounding before the cast truncates: 1.03 gives
    // about 3.1, shown as "+3%".
    const int n = static_cast<int>(addAmount * 100 - 99.9f);
    addAmountText->text = "+" + std::to_string(n) + "%";
    SetActive(true);
}
