/*
 * Runs one item button through a battle. ContentInit arms it with an item, a press leads to
 * ItemUsed, and Update then counts the effect time down on the battle clock, shown as a number and
 * a growing cover. isUsing marks the time between the press and the end of the effect. Once used,
 * the button stays disabled until ContentInit arms it again.
 */
#include "battle/BattleItemButton.h"

#include <cmath>
#include <string>

#include "app/Ui.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleSounds.h"
#include "battle/ItemManager.h"
#include "combat/GameTime.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

BattleItemButton::BattleItemButton(eng::Ref<BattleCreateButtonParent> bar, int index, eng::Vec2 buttonSize)
    : eng::Node("BattleItemButton" + std::to_string(index)), battleCreateButtonParent(std::move(bar)) {
    size = buttonSize;
    auto* button = ui::Button(
        this, "myButton", "", buttonSize, {}, [this] { ItemUsed(); }, ui::ButtonStyle::Accent);
    myButton = button;
    auto* icon = button->Add<eng::Image>("itemImage");
    icon->size = buttonSize * 0.78f;
    icon->preserveAspect = true;
    itemImage = icon;
    auto* cover = ui::Rect(button, "fillImage", buttonSize, {}, eng::Color::Rgb(0x2a2030, 0.62f));
    ui::MakeRounded(cover, ui::kButtonRadius);
    cover->fillMethod = eng::FillMethod::Vertical;
    cover->fillAmount = 0;
    fillImage = cover;
    timerText = ui::Label(button, "timerText", "", buttonSize, {}, ui::kHeadingText, eng::Color::White());
    timerText->outline = 5;
    timerText->outlineColor = ui::palette::kInk;
    itemEffectList = battleCreateButtonParent->ItemEffectMarkers();
    SetActive(false);
}

void BattleItemButton::ShowEffect(bool show) {
    // An item may have no marker: its number can lie past the list, or its entry can be empty.
    // Both cases are skipped.
    if (itemNumber < 0 || itemNumber >= static_cast<int>(itemEffectList.size())) return;
    if (eng::Node* marker = itemEffectList[itemNumber].get()) marker->SetActive(show);
}

void BattleItemButton::ContentInit(int itemNum) {
    timer = maxTime = 0;
    fillImage->fillAmount = 0;
    isUsing = false;
    timerText->text = "";
    // Hides the markers of all items, not just this one's, so an effect cut short by the end of a
    // battle leaves none lit.
    for (auto& marker : itemEffectList) {
        if (marker) marker->SetActive(false);
    }
    itemNumber = itemNum;
    ui::SetPicture(itemImage.get(), battleCreateButtonParent->Items().battleItemList.at(itemNum).itemSprite,
                   ui::palette::kLemon);
    myButton->interactable = true;
    SetActive(true);
}

void BattleItemButton::ItemUsed() {
    BattleCreateButtonParent& bar = *battleCreateButtonParent;
    bar.Sounds().PlaySystemSE(0);
    isUsing = true;
    myButton->interactable = false;
    ItemManager& items = bar.Items();
    timer = maxTime = static_cast<float>(items.battleItemList.at(itemNumber).koukaTime);
    ShowEffect(true);
    items.battleItemActionList.at(itemNumber)();
}

void BattleItemButton::Update() {
    if (!isUsing) return;
    // With a koukaTime of 20 and 15 left, the text shows 15 and the cover stands at 1 - 15/20 =
    // 0.25. The last step may take timer below zero; the next frame then ends the effect and sets
    // the cover to exactly 1. A koukaTime of 0 never reaches the division.
    if (timer > 0) {
        timerText->text = std::to_string(static_cast<long>(std::lround(timer)));
        timer -= GameDeltaTime(battleCreateButtonParent->Clock());
        fillImage->fillAmount = 1 - timer / maxTime;
        return;
    }
    ShowEffect(false);
    isUsing = false;
    timer = 0;
    timerText->text = "";
    fillImage->fillAmount = 1;
}
