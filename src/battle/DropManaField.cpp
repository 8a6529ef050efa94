#include "battle/DropManaField.h"

#include "app/Ui.h"
#include "battle/BattleCharacter.h"
#include "battle/BattleCharacterField.h"
#include "battle/BattleCreateButtonParent.h"
#include "battle/BattleHeaderPanel.h"
#include "battle/BattlePanel.h"
#include "battle/DragCharacter.h"
#include "battle/DragImage.h"
#include "combat/BattleCharacterStatus.h"

DropManaField::DropManaField(eng::Ref<BattlePanel> panel, eng::Vec2 areaSize)
    : eng::Node("DropManaField"), battlePanel(std::move(panel)) {
    size = areaSize;
    raycastTarget = true;
    auto* area = ui::Panel(this, "area", areaSize, {}, ui::palette::kLemon.WithAlpha(0.9f), ui::kButtonRadius);
    area->raycastTarget = false;
    // The drop above a caption as wide as the chip: both stay centred whatever the caption's length.
    ui::Picture(area, "icon", "UI/icon_mana", {64, 64}, {0, -30}, ui::palette::kPink);
    ui::Label(area, "caption", ui::Tr("ここで売る", "Sell here"), {areaSize.x - 24, 56}, {0, 36}, ui::kSmallText,
              ui::palette::kInk);
}

bool DropManaField::OnDrop(const eng::PointerEvent& e) {
    auto* source = dynamic_cast<DragCharacter*>(e.dragged);
    BattleCharacter* slot = source ? source->battleCharacter.get() : nullptr;
    if (!slot || !slot->battleCharacterStatus) return false;
    BattlePanel& panel = *battlePanel;
    panel.PlaySystemSE(3);
    panel.battleCreateButtonParent->AddMana(static_cast<float>(slot->battleCharacterStatus->GetNowCharacterCost() / 2));
    slot->CharacterEmptyInit();
    panel.battleCharacterField->dragImage->DragEndAndNoMove();
    panel.battleHeaderPanel->CalcAddKouka();
    return true;
}
