/*
 * Owns the battle's slots and does what concerns them as a group: filling, selling, finding a free
 * one, and showing fusion effects and the range circle. BuildSlots has to run before the other
 * calls that use slots or effects, since it creates the slots and the effects' parent. Summons and
 * sales end with unitsChanged, so its listener sees the slots already updated. The item bonus
 * lives in the shared modifiers and is ended by a routine on the battle clock.
 */
#include "battle/BattleCharacterField.h"

#include "app/Ui.h"
#include "battle/BattleCharacter.h"
#include "battle/BattleContext.h"
#include "battle/BattleEffect.h"
#include "battle/DragImage.h"
#include "combat/BattleModifiers.h"
#include "combat/BulletPool.h"
#include "data/CharacterMaster.h"
#include "engine/Image.h"

BattleCharacterField::BattleCharacterField(Services services)
    : eng::Node("BattleCharacterField"), services_(std::move(services)) {
    // A template that is never added to the tree here; CreateFusionEffect clones it, and each
    // clone destroys itself when its 0.6 of game time is over.
    fusionEffect = std::make_unique<BattleEffect>("fusionEffect", 0.6f, BattleEffect::End::Destroy);
    fusionEffect->fromScale = 0.5f;
    fusionEffect->toScale = 1.6f;
    ui::Picture(fusionEffect.get(), "sparkle", "Effect/fusion", {300, 300}, {}, ui::palette::kLemon);
}

BattleCharacterField::~BattleCharacterField() = default;

void BattleCharacterField::BuildSlots(const std::vector<eng::Vec2>& places, float slotSize,
                                      const BattleCharacter::Services& services) {
    // Set before any clone is made, because clones take the clock from the template.
    fusionEffect->timeSource = services_.clock;
    for (size_t i = 0; i < places.size(); ++i) {
        auto* slot = Add<BattleCharacter>(RefAs<BattleCharacterField>(), static_cast<int>(i), slotSize, services);
        slot->position = places[i];
        battleCharacters.emplace_back(slot);
    }
    // The range circle's picture is one layout unit across: its scale is the range's diameter.
    auto* circle =
        ui::Picture(this, "hainImage", "Effect/range_circle", {1, 1}, {}, ui::palette::kSky.WithAlpha(0.25f));
    circle->SetActive(false);
    hainImage = circle;
    effectParent = Add<eng::Node>("effectParent");
}

void BattleCharacterField::PanelInit() {
    // Cancels a pending item timer, which could otherwise zero a bonus given in the next battle.
    StopAllRoutines();
    for (auto& slot : battleCharacters) slot->CharacterEmptyInit();
}

// saveNum is a position in the character table and fieldNum a slot index; either one out of range
// throws from at(). A unit already in the slot would be replaced.
void BattleCharacterField::CreateCharacter(int saveNum, int fieldNum) {
    auto status = std::make_unique<BattleCharacterStatus>();
    status->StatusInit(services_.context->Characters().at(saveNum));
    battleCharacters.at(fieldNum)->Create(std::move(status));
    services_.unitsChanged();
}

void BattleCharacterField::Sell(BattleCharacter& slot) {
    slot.CharacterEmptyInit();
    dragImage->DragEndAndNoMove();
    services_.unitsChanged();
}

// Goes by slot position, not by occupied slots: a count of 3 covers slots 0 to 2 even if one is
// empty. A count above the number of slots throws.
void BattleCharacterField::FusionLevelUpFirst(int count) {
    for (int i = 0; i < count; ++i) battleCharacters.at(i)->FusionLevelUp();
}

// Returns the lowest free index, so with slots 0 and 2 taken the next summon goes to 1; -1 means
// the field is full.
int BattleCharacterField::GetEmptyFieldNumber() const {
    for (size_t i = 0; i < battleCharacters.size(); ++i) {
        if (battleCharacters[i]->EmptyCheck()) return static_cast<int>(i);
    }
    return -1;
}

void BattleCharacterField::SetAddItemAtkRate(float rate, float time) {
    services_.modifiers->ADD_ATK_RATE_ITEM = rate;
    StartRoutine(ItemAtkRateTimer(time));
}

eng::Routine BattleCharacterField::ItemAtkRateTimer(float time) {
    // Waits on the battle's clock, so the bonus lasts for battle time. It then returns to 0, not
    // to an earlier rate.
    co_await eng::Wait(time, services_.clock);
    services_.modifiers->ADD_ATK_RATE_ITEM = 0;
}

void BattleCharacterField::CreateFusionEffect(const eng::Node& pos) {
    auto* effect = static_cast<BattleEffect*>(fusionEffect->Clone(effectParent.get()));
    effect->position = pos.position;
}
