#include "home/PartyCharacter.h"

#include "app/HomeMaster.h"
#include "app/HomeUIMaster.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "data/CharacterTable.h"
#include "data/SaveData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/CharacterDiscPanel.h"
#include "home/DeckCharacter.h"
#include "home/PartyCharacterPlusAmount.h"
#include "home/PartyDragCharacter.h"
#include "home/PartyPanel.h"

namespace {
constexpr float kStarSize = 36;
const eng::Color kStarOff = eng::Color::Rgb(0x5a4a6a, 0.25f);
const eng::Color kCostBack = eng::Color::Rgb(0x72bde0);

const CharacterSaveData* SaveOf(const CharacterMaster& cm) {
    const auto& list = SaveData::Instance().characterSaveDataList;
    if (cm.SaveNumber < 0 || cm.SaveNumber >= static_cast<int>(list.size()) || !list[cm.SaveNumber]) return nullptr;
    return &*list[cm.SaveNumber];
}
}  // namespace

PartyCharacter::PartyCharacter(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    auto* bg = ui::Rect(this, "bgImage", kSize, {}, eng::Color::White());
    ui::MakeRounded(bg, ui::kChipRadius + 8);
    bgImage = bg;
    characterImage = ui::Picture(this, "characterImage", "", {184, 184}, {0, -28}, ui::palette::kPanelSoft);
    for (int i = 0; i < kStars; ++i) {
        auto* star = ui::Picture(this, "star" + std::to_string(i), "UI/star", {kStarSize, kStarSize},
                                 {(i - 2) * kStarSize, 82}, ui::palette::kLemon);
        starImageList.emplace_back(star);
    }
    levelText = ui::Label(this, "levelText", "", {210, 50}, {0, 118}, ui::kSmallText);
    auto* costBack = ui::Rect(this, "costBGImage", {74, 74}, {-76, -104}, kCostBack);
    ui::MakeRounded(costBack, 37);
    costBGImage = costBack;
    costText = ui::Label(costBack, "costText", "", {74, 74}, {}, ui::kSmallText, eng::Color::White());
    costText->outline = 4;
    costText->outlineColor = eng::Color::Rgb(0x2a5a7a);
    auto* badge = PartyCharacterPlusAmount::Create(this, {110, 60}, 46);
    badge->position = {56, -104};
    partyCharacterPlusAmount = badge;
    auto* drag = Add<PartyDragCharacter>();
    drag->size = kSize;
    drag->partyCharacter = this;
    partyDragCharacter = drag;
}

void PartyCharacter::ContentInit(int charaNum) {
    if (DeckCharacter* slot = deckCharacter.get()) slot->RockInit();
    const bool empty = charaNum == -1;
    costBGImage->SetActive(!empty);
    characterImage->SetActive(!empty);
    for (auto& star : starImageList) star->SetActive(!empty);
    if (empty) {
        costText->text.clear();
        levelText->text.clear();
        partyCharacterPlusAmount->plusAmountText->text.clear();
        characterMaster = nullptr;
        characterImage->sprite = nullptr;
        SetDragEnabled(false);
        SetActive(true);
        return;
    }
    characterMaster = HomeMaster::s_HomeMaster->characterTable->All().at(charaNum);
    CharacterMaster& cm = *characterMaster;
    cm.StatusInit();
    ui::SetPicture(characterImage.get(), "CharacterImage/" + cm.ImagePass, ui::palette::kPanelSoft);
    if (eng::Text* cost = costText.get()) cost->text = std::to_string(cm.Cost);
    for (int i = 0; i < kStars; ++i) starImageList[i]->color = cm.RareRate >= i ? eng::Color::White() : kStarOff;
    if (IsOwned()) {
        SetActive(true);
        SetDragEnabled(true);
        ContentUpdate();
    } else {
        SetActive(false);
        SetDragEnabled(false);
    }
}

void PartyCharacter::ContentUpdate() {
    if (!characterMaster) return;
    const bool owned = IsOwned();
    SetActive(owned);
    SetDragEnabled(owned);
    levelText->text = characterMaster->GetLevelText();
    if (const CharacterSaveData* save = SaveOf(*characterMaster)) partyCharacterPlusAmount->SetPlusAmountText(*save);
}

void PartyCharacter::SetDefaultColor() {
    bgImage->color = eng::Color::White();
    SetDragEnabled(true);
}

void PartyCharacter::SetSelectColor() {
    bgImage->color = selectColor;
    SetDragEnabled(false);
}

void PartyCharacter::OpenDiscPanel() {
    if (!characterMaster || !HomeMaster::s_HomeMaster) return;
    PartyPanel* panel = HomeMaster::s_HomeMaster->partyPanel.get();
    HomeUIMaster* uiMaster = HomeMaster::s_HomeMaster->homeUIMaster.get();
    if (!panel || !uiMaster || !uiMaster->characterDiscPanel) return;
    uiMaster->characterDiscPanel->PanelInit(characterMaster, true, panel->GridPositionOf(this), false);
}

void PartyCharacter::OnTap() {
    if (DeckCharacter* slot = deckCharacter.get()) {
        slot->PressDeckButton();
    } else {
        OpenDiscPanel();
    }
}

void PartyCharacter::SetDragEnabled(bool enabled) {
    if (PartyDragCharacter* drag = partyDragCharacter.get()) drag->dragEnabled = enabled;
}

bool PartyCharacter::IsOwned() const { return GetCharacterPlusAmount() >= 0; }

int PartyCharacter::GetCharacterNumber() const { return characterMaster ? characterMaster->SaveNumber : -1; }
int PartyCharacter::GetCharacterLevel() const { return characterMaster ? characterMaster->level : -1; }
int PartyCharacter::GetCharacterRareRate() const { return characterMaster ? characterMaster->RareRate : -1; }
int PartyCharacter::GetCharacterAtk() const { return characterMaster ? characterMaster->atk : -1; }
int PartyCharacter::GetCharacterAtkRange() const { return characterMaster ? characterMaster->AtkRange : -1; }
int PartyCharacter::GetCharacterAttributeNumber() const { return characterMaster ? characterMaster->Attribute : -1; }

int PartyCharacter::GetCharacterPlusAmount() const {
    if (!characterMaster) return -1;
    const CharacterSaveData* save = SaveOf(*characterMaster);
    return save ? save->plusAmount : -1;
}
