#include "home/DeckCharacter.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Image.h"
#include "home/CharacterDiscPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/OpenRockPanel.h"
#include "home/PartyCharacter.h"
#include "home/PartyDropField.h"
#include "home/PartyPanel.h"

DeckCharacter::DeckCharacter(std::string name, int slotPosition) : eng::Node(std::move(name)) {
    size = PartyCharacter::kSize;
    auto* field = Add<PartyDropField>("partyDropField", slotPosition);
    field->size = size;
    partyDropField = field;
    auto* card = field->Add<PartyCharacter>("partyCharacter");
    card->deckCharacter = this;
    field->partyCharacter = card;
    partyCharacter = card;
    auto* lock = ui::Rect(this, "rockImageObject", size, {}, ui::palette::kShade);
    ui::MakeRounded(lock, ui::kChipRadius + 8);
    ui::Picture(lock, "lockIcon", "UI/icon_lock", {120, 120}, {0, -20}, ui::palette::kLemon);
    ui::Label(lock, "lockText", ui::Tr("ロック", "Locked"), {210, 50}, {0, 80}, ui::kSmallText, eng::Color::White());
    rockImageObject = lock;
}

int DeckCharacter::SlotPosition() const { return partyDropField ? partyDropField->fieldDeckNumber : -1; }

void DeckCharacter::RockInit() {
    const auto& locks = SaveData::Instance().deckRockList;
    const int slot = SlotPosition();
    const bool open = slot >= 0 && slot < static_cast<int>(locks.size()) && locks[slot];
    ui::SetActive(rockImageObject.get(), !open);
    if (PartyDropField* field = partyDropField.get()) field->dropEnabled = open;
}

void DeckCharacter::PressDeckButton() {
    const int slot = SlotPosition();
    const auto& locks = SaveData::Instance().deckRockList;
    if (slot < 0 || slot >= static_cast<int>(locks.size()) || !locks[slot]) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
        PartyPanel* panel = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->partyPanel.get() : nullptr;
        if (panel && panel->openRockPanel) panel->openRockPanel->PanelInit(slot);
        return;
    }
    PartyCharacter* card = partyCharacter.get();
    if (!card || !card->characterMaster || !HomeMaster::s_HomeMaster) return;
    HomeUIMaster* uiMaster = HomeMaster::s_HomeMaster->homeUIMaster.get();
    if (uiMaster && uiMaster->characterDiscPanel) {
        uiMaster->characterDiscPanel->PanelInit(card->characterMaster, true, slot, true);
    }
}
