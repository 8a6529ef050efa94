#include "battle/BattleAddKouka.h"

#include "app/Ui.h"

BattleAddKouka::BattleAddKouka(std::string name, std::string caption, eng::Color tint) : eng::Node(std::move(name)) {
    size = {150, 64};
    auto* chip = ui::Panel(this, "chip", size, {}, tint, ui::kChipRadius);
    chip->raycastTarget = false;
    ui::Label(chip, "caption", std::move(caption), {70, 56}, {-38, 0}, 30, eng::Color::White());
    addAmountText = ui::Label(chip, "addAmountText", "", {84, 56}, {32, 0}, 34, eng::Color::White());
    SetActive(false);
}

void BattleAddKouka::ContentInit(float addAmount) {
    if (addAmount <= 1) {
        SetActive(false);
        return;
    }
    const int n = static_cast<int>(addAmount * 100 - 99.9f);
    addAmountText->text = "+" + std::to_string(n) + "%";
    SetActive(true);
}
