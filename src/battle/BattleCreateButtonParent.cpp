/*
 * Holds the battle's mana and turns presses on the summon buttons into units on the field.
 * PanelInit starts a battle by setting the mana, filling the buttons from the setup and launching
 * the income routine. Mana gains and costs pass through AddManaNoneEffect and UseMana, which clamp
 * the value, redraw the gauge and let each summon button recheck its cost. The buttons and sale
 * area reach the character table, sounds and clock through this bar.
 */
#include "battle/BattleCreateButtonParent.h"

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleContext.h"
#include "battle/BattleCreateButton.h"
#include "battle/BattleEffect.h"
#include "battle/BattleItemButton.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSounds.h"
#include "battle/DropManaField.h"
#include "battle/ItemManager.h"
#include "combat/BattleModifiers.h"
#include "data/CharacterMaster.h"
#include "engine/EdgeAnchor.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kTop = 560;
constexpr float kBottom = 1104;
constexpr eng::Vec2 kButtonSize{166, 166};
constexpr float kButtonX0 = -515;
// Ten wider than a button, which leaves a gap of 10 between neighbours.
constexpr float kButtonStep = 176;
constexpr float kButtonRows[2] = {752, 934};
constexpr eng::Vec2 kItemSize{134, 134};
}  // namespace

BattleCreateButtonParent::BattleCreateButtonParent(Services services)
    : eng::Node("BattleCreateButtonParent"), services_(std::move(services)) {
    auto* back = ui::Rect(this, "barBack", {1242, kBottom - kTop}, {0, (kTop + kBottom) / 2},
                          ui::palette::kPanelSoft.WithAlpha(0.95f));
    back->raycastTarget = true;
    ui::Rect(this, "rim", {1242, 8}, {0, kTop}, ui::palette::kFrame);

    auto* gaugeBack = ui::Picture(this, "manaGaugeBack", "UI/bar_back", {700, 60}, {-165, 628}, ui::palette::kFrame);
    gaugeBack->preserveAspect = false;
    gaugeBack->sliceBorder = 18;
    auto* gauge = ui::Picture(this, "manaGauge", "UI/mana_fill", {688, 48}, {-165, 628}, ui::palette::kSky);
    gauge->preserveAspect = false;
    gauge->sliceBorder = 18;
    gauge->fillAmount = 0;
    ui::Picture(this, "manaIcon", "UI/icon_mana", {84, 84}, {-540, 628}, ui::palette::kSky);
    manaGauge_ = gauge;
    manaText = ui::Label(this, "manaText", "", {680, 56}, {-165, 628}, 44, eng::Color::White());
    manaText->outline = 4;
    manaText->outlineColor = ui::palette::kInk;
    // Made with End::Close because this single effect is reused for each gain; it is hidden before
    // it is adopted, so it does not play at the start.
    auto effect = std::make_unique<BattleEffect>("addManaEffect", 0.35f, BattleEffect::End::Close);
    effect->fromScale = 0.9f;
    effect->toScale = 1.15f;
    ui::Picture(effect.get(), "glow", "Effect/mana_gain", {110, 110}, {330, 0}, ui::palette::kSky.WithAlpha(0.45f));
    effect->position = {-165, 628};
    effect->SetActive(false);
    addManaEffect = static_cast<BattleEffect*>(AdoptChild(std::move(effect)));

    for (int i = 0; i < 10; ++i) {
        auto* button = Add<BattleCreateButton>(RefAs<BattleCreateButtonParent>(), i, kButtonSize);
        // Five to a row: button 7 has column 2 and row 1, which puts it at x = -515 + 2 * 176 =
        // -163 and y = 934.
        button->position = {kButtonX0 + kButtonStep * (i % 5), kButtonRows[i / 5]};
        battleCreateButtons.emplace_back(button);
    }
    const eng::Ref<BattleCreateButtonParent> self = RefAs<BattleCreateButtonParent>();
    auto* sale = Add<DropManaField>(self, services_.slots, eng::Vec2{330, 150});
    sale->position = {430, 660};
    dropManaField = sale;
    const eng::Vec2 itemPlaces[4] = {{355, 820}, {505, 820}, {355, 970}, {505, 970}};
    for (int i = 0; i < 4; ++i) {
        auto* item = Add<BattleItemButton>(self, i, kItemSize);
        item->position = itemPlaces[i];
        battleItemButtons.emplace_back(item);
    }
    Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Bottom);
    SetActive(false);
}

// Can be called again for each battle. The setup must list at least as many deck and item entries
// as there are buttons, or at() throws.
void BattleCreateButtonParent::PanelInit() {
    // Timers of a battle that was never closed must not run into this one.
    StopAllRoutines();
    const BattleSetup& setup = *services_.setup;
    maxMana = setup.maxMana;
    // Integer division comes first, so a maximum of 150 starts with 37, not 37.5. It is set before
    // the buttons are filled because they compare their cost with it.
    nowMana = static_cast<float>(maxMana / 4);
    ShowMana();
    for (size_t i = 0; i < battleCreateButtons.size(); ++i) battleCreateButtons[i]->ContentInit(setup.deckList.at(i));
    for (size_t i = 0; i < battleItemButtons.size(); ++i) {
        const int item = setup.itemList.at(i);
        // A negative number marks an item place without an item, and its button is hidden.
        if (item < 0) {
            battleItemButtons[i]->SetActive(false);
        } else {
            battleItemButtons[i]->ContentInit(item);
        }
    }
    SetActive(true);
    StartRoutine(TimeGain());
}

// Never finishes by itself; StopAllRoutines ends it. Each step waits on the battle's clock, and
// the division is in floating point, so a maximum of 250 gains 2.5 a step without losing the
// fraction.
eng::Routine BattleCreateButtonParent::TimeGain() {
    for (;;) {
        co_await eng::Wait(1, services_.clock);
        AddManaNoneEffect(static_cast<float>(maxMana) / 100);
    }
}

// Mana is not tested here: the button's interactable flag, kept by CheckMana, stands for that. A
// full field only plays a sound, leaving mana and cool-down untouched.
void BattleCreateButtonParent::Create(int buttonNum) {
    BattleCharacterField& field = *services_.slots;
    const int fieldNum = field.GetEmptyFieldNumber();
    if (fieldNum == -1) {
        Sounds().PlaySystemSE(8);
        return;
    }
    Sounds().PlaySystemSE(3);
    const int saveNum = DeckCharacter(buttonNum);
    field.CreateCharacter(saveNum, fieldNum);
    UseMana(Character(saveNum).Cost);
    // Started after the payment. Until the cool-down ends, later mana changes leave this button
    // disabled.
    battleCreateButtons.at(buttonNum)->SetCoolTime();
}

void BattleCreateButtonParent::AddMana(float addAmount) {
    AddManaNoneEffect(addAmount);
    // Switching off and on again runs OnEnable, which sets the effect's elapsed time to zero, so a
    // gain during a running effect restarts it.
    addManaEffect->SetActive(false);
    addManaEffect->SetActive(true);
}

void BattleCreateButtonParent::AddManaNoneEffect(float addAmount) {
    // Gains above the maximum are lost: 95 of 100 plus 10 gives 100.
    nowMana = std::min(static_cast<float>(maxMana), nowMana + addAmount);
    ShowMana();
    CheckManas();
}

void BattleCreateButtonParent::UseMana(int useAmount) {
    // Stops at zero, so the counter never shows a negative amount.
    nowMana = std::max(0.0f, nowMana - static_cast<float>(useAmount));
    ShowMana();
    CheckManas();
}

void BattleCreateButtonParent::CheckManas() {
    for (auto& button : battleCreateButtons) button->CheckMana();
}

void BattleCreateButtonParent::ShowMana() {
    // The fraction is cut off for display, so 12.9 reads as 12. That agrees with the buttons: a
    // cost of 13 is still out of reach.
    manaText->text = std::to_string(static_cast<int>(nowMana)) + "/" + std::to_string(maxMana);
    // The test for a positive maximum avoids a division by zero before a battle has set one.
    manaGauge_->fillAmount = maxMana > 0 ? std::clamp(nowMana / static_cast<float>(maxMana), 0.0f, 1.0f) : 0.0f;
}

// Takes effect at once through the shared modifiers; the routine sets the rate back to 0 after the
// given battle time.
void BattleCreateButtonParent::SetEnemyManaRate(float rate, float time) {
    services_.modifiers->ENEMY_MANA_RATE = rate;
    StartRoutine(EnemyManaRateTimer(time));
}

eng::Routine BattleCreateButtonParent::EnemyManaRateTimer(float time) {
    co_await eng::Wait(time, services_.clock);
    services_.modifiers->ENEMY_MANA_RATE = 0;
}

int BattleCreateButtonParent::DeckCharacter(int index) const { return services_.setup->deckList.at(index); }

bool BattleCreateButtonParent::PlaceLocked(int index) const {
    const auto& locks = services_.setup->deckRockList;
    // The list holds true for an open place, hence the negation. An index outside the list counts
    // as locked.
    return index < 0 || index >= static_cast<int>(locks.size()) || !locks[index];
}

// saveNumber must be a valid table position; -1, the mark for no character, throws here, so
// callers test for it first.
CharacterMaster& BattleCreateButtonParent::Character(int saveNumber) const {
    return *services_.context->Characters().at(saveNumber);
}

ItemManager& BattleCreateButtonParent::Items() const { return *services_.items; }

// Stops running cool-downs where they stand: the cover stays visible, and CheckMana therefore
// keeps those buttons disabled.
void BattleCreateButtonParent::SetCharacterButtonCorDisable() {
    for (auto& button : battleCreateButtons) button->StopAllRoutines();
}
