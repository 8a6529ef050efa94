/*
 * Shows one deck place and decides when it can be pressed. ContentInit binds it to a character or
 * to none, after which the bar calls CheckMana at each mana change and SetCoolTime after each
 * summon. The visibility of coolImage doubles as the cool-down flag, so the picture and the press
 * rule cannot disagree. A press only passes the index to the bar, which does the summoning.
 */
#include "battle/BattleCreateButton.h"

#include <string>

#include "app/Ui.h"
#include "battle/BattleCreateButtonParent.h"
#include "combat/GameTime.h"
#include "data/CharacterMaster.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

BattleCreateButton::BattleCreateButton(eng::Ref<BattleCreateButtonParent> bar, int index, eng::Vec2 buttonSize)
    : eng::Node("BattleCreateButton" + std::to_string(index)), battleCreateButtonParent(std::move(bar)), index(index) {
    size = buttonSize;
    // The callback goes through this->index because the plain name would mean the constructor's
    // parameter, which is gone by the time of a press.
    auto* button = ui::Button(
        this, "myButton", "", buttonSize, {}, [this] { battleCreateButtonParent->Create(this->index); },
        ui::ButtonStyle::Neutral);
    myButton = button;
    // Kept because ShowPlace clears the face of an open, empty place and must be able to restore
    // it.
    buttonColor_ = button->color;
    auto* empty = ui::Picture(button, "emptyImage", "UI/summon_empty", buttonSize, {}, ui::palette::kFrame);
    // The overlays ignore the pointer so that presses reach the button beneath them.
    empty->raycastTarget = false;
    emptyImage = empty;
    auto* lock = ui::Picture(button, "lockImage", "UI/icon_lock", buttonSize * 0.55f, {}, ui::palette::kInkSoft);
    lock->raycastTarget = false;
    lockImage = lock;
    auto* picture = button->Add<eng::Image>("characterImage");
    picture->size = buttonSize * 0.82f;
    picture->position = {0, -8};
    picture->preserveAspect = true;
    characterImage = picture;
    auto* chip = ui::Panel(button, "costChip", {buttonSize.x * 0.62f, 46}, {0, buttonSize.y * 0.5f - 26},
                           ui::palette::kSky, ui::kChipRadius);
    chip->raycastTarget = false;
    costText = ui::Label(chip, "costText", "", {buttonSize.x * 0.6f, 44}, {}, 36, eng::Color::White());
    auto* cool = ui::Rect(button, "coolImage", buttonSize, {}, eng::Color::Rgb(0x2a2030, 0.6f));
    ui::MakeRounded(cool, ui::kButtonRadius);
    cool->fillMethod = eng::FillMethod::Radial360;
    cool->SetActive(false);
    coolImage = cool;
}

void BattleCreateButton::ContentInit(int saveNum) {
    // Stored first, since CheckMana reads it to find the cost.
    saveNumber = saveNum;
    ShowPlace(saveNum != -1);
    if (saveNum == -1) {
        myButton->interactable = false;
        costText->text = "";
        coolImage->SetActive(false);
        return;
    }
    myButton->interactable = true;
    CheckMana();
    coolImage->SetActive(false);
    CharacterMaster& row = battleCreateButtonParent->Character(saveNum);
    characterImage->sprite = row.GetCharacterSprite();
    costText->text = std::to_string(row.Cost);
}

void BattleCreateButton::ShowPlace(bool hasCharacter) {
    // A place holding a character never counts as locked, whatever the lock list says.
    const bool locked = !hasCharacter && battleCreateButtonParent->PlaceLocked(index);
    // An open place drops the button's own face, so only the dashed frame is left.
    myButton->color = hasCharacter || locked ? buttonColor_ : eng::Color::Clear();
    characterImage->SetActive(hasCharacter);
    // Toggles the parent chip, so the cost's background disappears along with its text.
    costText->Parent()->SetActive(hasCharacter);
    emptyImage->SetActive(!hasCharacter && !locked);
    lockImage->SetActive(locked);
}

void BattleCreateButton::CheckMana() {
    if (saveNumber == -1) return;
    BattleCreateButtonParent& bar = *battleCreateButtonParent;
    // Mana equal to the cost is enough. A running cool-down blocks the button even when mana is
    // full, so mana gained meanwhile cannot re-enable it early.
    myButton->interactable =
        bar.nowMana >= static_cast<float>(bar.Character(saveNumber).Cost) && !coolImage->ActiveSelf();
}

// Needs a place with a character: a saveNumber of -1 would throw in the table lookup.
eng::Routine BattleCreateButton::CoolDownCor() {
    myButton->interactable = false;
    coolImage->fillAmount = 1;
    coolImage->SetActive(true);
    const float coolTime = battleCreateButtonParent->Character(saveNumber).CoolTime;
    float t = 0;
    while (t <= coolTime) {
        // Only a fifth of the game time is counted, so a CoolTime of 4 lasts about 20 units of
        // game time; after 5 of them t is 1 and the cover is three quarters full.
        t += GameDeltaTime(battleCreateButtonParent->Clock()) / 5;
        coolImage->fillAmount = 1 - t / coolTime;
        co_await eng::NextFrame();
    }
    // The last step can carry t past coolTime and the fill below zero, so it is set to exactly 0.
    coolImage->fillAmount = 0;
    // Has to be hidden before CheckMana, which would otherwise still see a cool-down and leave the
    // button disabled.
    coolImage->SetActive(false);
    CheckMana();
}
