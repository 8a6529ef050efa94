#include "home/PartyDropField.h"

#include "app/SoundManager.h"
#include "data/SaveData.h"
#include "home/DeckCharacter.h"
#include "home/HomeMaster.h"
#include "home/PartyCharacter.h"
#include "home/PartyDragCharacter.h"
#include "home/PartyDragImage.h"
#include "home/PartyPanel.h"

PartyDropField::PartyDropField(std::string name, int deckNumber)
    : eng::Node(std::move(name)), fieldDeckNumber(deckNumber) {}

bool PartyDropField::OnDrop(const eng::PointerEvent& e) {
    if (!dropEnabled) return false;
    auto* source = dynamic_cast<PartyDragCharacter*>(e.dragged);
    if (!source || !source->partyCharacter) return false;
    DropCharacter(*source->partyCharacter);
    return true;
}

void PartyDropField::DropCharacter(const PartyCharacter& dropped) {
    PartyPanel* panel = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->partyPanel.get() : nullptr;
    if (!panel) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(2);
    SaveData& save = SaveData::Instance();
    std::vector<int>& deck = save.partySaveDataList.at(save.nowDeckNumber)->deckList;
    const int n = dropped.GetCharacterNumber();
    const int p = panel->GetPartyNumberOfCharacter(n);
    const int o = partyCharacter->GetCharacterNumber();

    partyCharacter->ContentInit(n);
    deck.at(fieldDeckNumber) = n;
    if (PartyDragImage* image = panel->partyDragImage.get()) image->DragEndAndNoMove();
    if (p == -1) {
        // The replaced character simply leaves the deck.
        panel->ChangeDeckInCharactersColor();
    } else {
        // A character already in the deck moves, so it is never there twice.
        deck.at(p) = o;
        panel->deckCharacterList.at(p)->partyCharacter->ContentInit(o);
    }
    save.Save();
}
