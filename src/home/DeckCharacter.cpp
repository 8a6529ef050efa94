/*
 * Builds one deck slot from a drop field, a card inside that field and a lock cover over the
 * slot's full size. The open state is not kept here: IsOpen reads it from SaveData on each call,
 * and RockInit carries it to the cover and the field. After a purchase RockInit or ContentInit has
 * to run, or the cover stays and drops remain disabled.
 */
#include "home/DeckCharacter.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Image.h"
#include "home/PartyCharacter.h"
#include "home/PartyDropField.h"

DeckCharacter::DeckCharacter(std::string name, int slotPosition) : eng::Node(std::move(name)) {
    size = PartyCharacter::kSize;
    auto* field = Add<PartyDropField>("partyDropField", slotPosition);
    field->size = size;
    partyDropField = field;
    auto* card = field->Add<PartyCharacter>("partyCharacter");
    card->onTap = [this] { PressDeckButton(); };
    field->partyCharacter = card;
    partyCharacter = card;
    auto* lock = ui::Rect(this, "rockImageObject", size, {}, ui::palette::kShade);
    ui::MakeRounded(lock, ui::kChipRadius + 8);
    ui::Picture(lock, "lockIcon", "UI/icon_lock", {120, 120}, {0, -20}, ui::palette::kLemon);
    ui::Label(lock, "lockText", ui::Tr("ロック", "Locked"), {210, 50}, {0, 80}, ui::kSmallText, eng::Color::White());
    rockImageObject = lock;
}

int DeckCharacter::SlotPosition() const { return partyDropField ? partyDropField->fieldDeckNumber : -1; }

bool DeckCharacter::IsOpen() const {
    const auto& locks = SaveData::Instance().deckRockList;
    const int slot = SlotPosition();
    // True in the list means open. Position -1 (no drop field) or one past the list's end counts
    // as locked.
    return slot >= 0 && slot < static_cast<int>(locks.size()) && locks[slot];
}

void DeckCharacter::ContentInit(std::shared_ptr<CharacterMaster> cm) {
    RockInit();
    if (PartyCharacter* card = partyCharacter.get()) card->ContentInit(std::move(cm));
}

void DeckCharacter::RockInit() {
    const bool open = IsOpen();
    ui::SetActive(rockImageObject.get(), !open);
    if (PartyDropField* field = partyDropField.get()) field->dropEnabled = open;
}

void DeckCharacter::PressDeckButton() {
    const int slot = SlotPosition();
    if (!IsOpen()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
        if (onRockPress) onRockPress(slot);
        return;
    }
    PartyCharacter* card = partyCharacter.get();
    // An open slot without a character ignores the tap.
    if (card && card->characterMaster && onCharacterPress) onCharacterPress(slot);
}
