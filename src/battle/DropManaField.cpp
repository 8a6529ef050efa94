/*
 * Turns a drop into a sale: the dragged node leads to its slot, the slot's status gives the cost,
 * the bar is credited with the mana and the slot then goes to the field's Sell.
 */
#include "battle/DropManaField.h"

#include "app/Ui.h"
#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleSounds.h"
#include "battle/DragCharacter.h"
#include "combat/BattleCharacterStatus.h"

DropManaField::DropManaField(eng::Ref<BattleCreateButtonParent> bar, eng::Ref<BattleCharacterField> slots,
                             eng::Vec2 areaSize)
    : eng::Node("DropManaField"), battleCreateButtonParent(std::move(bar)), battleCharacterField(std::move(slots)) {
    size = areaSize;
    raycastTarget = true;
    auto* area = ui::Panel(this, "area", areaSize, {}, ui::palette::kLemon.WithAlpha(0.9f), ui::kButtonRadius);
    // Leaves pointer hits to this node, which has the drop handler.
    area->raycastTarget = false;
    // The drop above a caption as wide as the chip: both stay centred whatever the caption's length.
    ui::Picture(area, "icon", "UI/icon_mana", {64, 64}, {0, -30}, ui::palette::kPink);
    ui::Label(area, "caption", ui::Tr("ここで売る", "Sell here"), {areaSize.x - 24, 56}, {0, 36}, ui::kSmallText,
              ui::palette::kInk);
}

bool DropManaField::OnDrop(const eng::PointerEvent& e) {
    auto* source = dynamic_cast<DragCharacter*>(e.dragged);
    BattleCharacter* slot = source ? source->battleCharacter.get() : nullptr;
    // A slot without a status has no cost to read, so it is refused before any sound or mana.
    if (!slot || !slot->battleCharacterStatus) return false;
    BattleCreateButtonParent& bar = *battleCreateButtonParent;
    bar.Sounds().PlaySystemSE(3);
    // Credited before Sell is called, while the status checked above is still there to read; a
    // cost of 100 pays 50.
    bar.AddMana(static_cast<float>(slot->battleCharacterStatus->GetNowCharacterCost() / 2));
    battleCharacterField->Sell(*slot);
    return true;
}
