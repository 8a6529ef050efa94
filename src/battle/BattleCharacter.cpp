/*
 * Runs one slot's life: a unit arrives through Create or by being dropped from another slot,
 * attacks from Update, gains levels by fusing, and leaves when the slot is emptied. Whether
 * battleCharacterStatus is null decides between empty and occupied, and the picture, drag handle
 * and fusion badge are brought in line with it at each change. The battle's modifiers, clock speed
 * and enemy list come through services_, while the drag image and range circle belong to the field
 * and are shared between slots.
 */
#include "battle/BattleCharacter.h"

#include "app/Ui.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleEnemy.h"
#include "battle/BattleEnemyField.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSounds.h"
#include "battle/CharacterCreateImage.h"
#include "battle/DragCharacter.h"
#include "battle/DragImage.h"
#include "battle/DropCharacter.h"
#include "battle/EnemySearch.h"
#include "battle/FusionImage.h"
#include "combat/BattleActiveAction.h"
#include "combat/BattleCharacterStatus.h"
#include "combat/BattleModifiers.h"
#include "data/CharacterMaster.h"
#include "engine/Image.h"

BattleCharacter::BattleCharacter(eng::Ref<BattleCharacterField> field, int index, float slotSize, Services services)
    : CombatUnit("BattleCharacter" + std::to_string(index)),
      battleCharacterField(std::move(field)),
      index(index),
      services_(std::move(services)) {
    size = {slotSize, slotSize};
    ui::Picture(this, "slotFrame", "UI/slot_frame", size, {}, eng::Color::Rgb(0xfff4e6, 0.55f));
    auto* picture = Add<eng::Image>("characterImage");
    picture->size = size * 0.86f;
    picture->preserveAspect = true;
    characterImage = picture;
    characterCreateImage = Add<CharacterCreateImage>(characterImage);
    auto* badge = Add<FusionImage>(slotSize);
    badge->position = {slotSize * 0.3f, slotSize * 0.32f};
    fusionImage = badge;
    auto* drop = Add<DropCharacter>(RefAs<BattleCharacter>(), size);
    dragCharacter = drop->Add<DragCharacter>(RefAs<BattleCharacter>(), size);
    // Must come last: it dereferences the picture, badge and drag handle created above.
    CharacterEmptyInit();
}

BattleCharacter::~BattleCharacter() = default;

void BattleCharacter::CharacterEmptyInit() {
    battleCharacterStatus.reset();
    characterImage->sprite = nullptr;
    characterImage->SetActive(false);
    dragCharacter->SetDragEnable(false);
    fusionImage->SetFusionImage(0);
}

// Takes ownership of bcs, which must not be null, since its master row is read at once. A status
// already held here is destroyed by the assignment. The attack counter is left as it was.
void BattleCharacter::Create(std::unique_ptr<BattleCharacterStatus> bcs) {
    battleCharacterStatus = std::move(bcs);
    characterImage->sprite = battleCharacterStatus->characterMaster->GetCharacterSprite();
    characterImage->SetActive(true);
    dragCharacter->SetDragEnable(true);
    fusionImage->SetFusionImage(battleCharacterStatus->nowFusionLevel);
    characterCreateImage->StartAnim();
}

void BattleCharacter::Update() {
    if (!battleCharacterStatus) return;
    // The counter is frozen, not cleared, while there are no enemies or the battle is halted, so
    // charge already built up is kept.
    const EnemySearch& search = *services_.enemies;
    if (!search.AnyEnemy() || !*services_.isBattleNow) return;
    const CharacterMaster& row = *battleCharacterStatus->characterMaster;
    BattleModifiers& modifiers = *services_.modifiers;
    if (search.EnemyWithin(position, BattleCharacterField::ATK_RANGE_LIST[row.AtkRange])) {
        const float gain = battleCharacterStatus->GetNowSpeed() * modifiers.ADD_ATK_SPEED;
        // Growth is per frame and multiplied by the battle speed. With a gain of 10 at speed 1, 60
        // frames reach exactly 600, which does not pass the strict test below, so the skill runs
        // on frame 61; at speed 2 it runs on frame 31.
        count += gain * static_cast<float>(services_.setup->gameTimeScale);
        modifiers.totalHitCount += 1;
    }
    if (count > ATK_CONST_COUNT) {
        // Any excess over the threshold is dropped. The target list is rebuilt before Action, so
        // the skill receives this unit with targets from the current frame.
        count = 0;
        GetTargetEnemyList();
        services_.skills->Action(row.ActiveAction, *this);
    }
}

// Leaves the list empty for an empty slot; otherwise it keeps the enemies' order from the search.
void BattleCharacter::GetTargetEnemyList() {
    targetEnemyList.clear();
    if (!battleCharacterStatus) return;
    const float range = BattleCharacterField::ATK_RANGE_LIST[battleCharacterStatus->characterMaster->AtkRange];
    for (const auto& ref : services_.enemies->Enemies()) {
        BattleEnemy* enemy = ref.get();
        // The table holds diameters, so the distance is doubled instead of halving the range: a
        // range of 500 includes an enemy 250 away but not one at 251.
        if (enemy && range >= 2 * eng::Vec2::Distance(position, enemy->position)) targetEnemyList.push_back(ref);
    }
}

// Needs an occupied slot. The badge is refreshed after the status has changed, because it shows
// the new level.
void BattleCharacter::Fuse() {
    battleCharacterStatus->BattleFusion();
    fusionImage->SetFusionImage(battleCharacterStatus->nowFusionLevel);
}

bool BattleCharacter::FusionEnable(const BattleCharacterStatus& drop) const {
    return battleCharacterStatus->GetFusionEnable(drop, services_.modifiers->showCaution);
}

// The effect plays before the checks, so it also appears on a slot that is empty or cannot fuse.
// The unit is tested against its own status, as if a copy of itself had been dropped on it.
void BattleCharacter::FusionLevelUp() {
    battleCharacterField->CreateFusionEffect(*this);
    if (!battleCharacterStatus) return;
    if (!FusionEnable(*battleCharacterStatus)) return;
    Fuse();
}

void BattleCharacter::DropCheck(BattleCharacter& bc) {
    // Without the identity test, a unit dropped on its own slot could be fused with itself and
    // then erased by the emptying of bc.
    if (&bc == this || !bc.battleCharacterStatus) return;
    BattleCharacterField& field = *battleCharacterField;
    if (battleCharacterStatus) {
        // A refused fusion returns with both units unchanged and without ending the drag here.
        if (!FusionEnable(*bc.battleCharacterStatus)) return;
        services_.sounds->PlaySystemSE(5);
        field.CreateFusionEffect(*this);
        // The dropped unit is used up: its status is destroyed, and only this slot's unit goes on,
        // one fusion further.
        bc.CharacterEmptyInit();
        Fuse();
    } else {
        services_.sounds->PlaySystemSE(2);
        // Ownership moves first, so emptying bc afterwards resets a null pointer and clears its
        // visuals without touching the moved unit.
        Create(std::move(bc.battleCharacterStatus));
        bc.CharacterEmptyInit();
    }
    field.dragImage->DragEndAndNoMove();
}

void BattleCharacter::ShowEnableHani() {
    BattleCharacterField& field = *battleCharacterField;
    // The circle stays hidden during a drag and for empty slots.
    if (!battleCharacterStatus || field.dragImage->ActiveSelf()) return;
    eng::Image& circle = *field.hainImage;
    const float r = battleCharacterStatus->GetNowAtkRange();
    circle.position = position;
    circle.scale = {r, r};
    circle.SetActive(true);
}

void BattleCharacter::ShowDisableHani() {
    eng::Image& circle = *battleCharacterField->hainImage;
    if (!battleCharacterStatus || !circle.ActiveSelf()) return;
    circle.scale = {0, 0};
    circle.SetActive(false);
}
