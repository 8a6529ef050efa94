/*
 * Draws a character card and keeps it in step with the player's save data. The constructor creates
 * the parts once, and ContentInit then switches between an empty slot, an owned character and an
 * unowned one, which is hidden. ContentUpdate refreshes what progress can change without reloading
 * the pictures. Ownership comes from the save record found through the character's SaveNumber, and
 * dragging is switched on the child node that receives the pointer.
 */
#include "home/PartyCharacter.h"

#include "app/AttributeMarkImage.h"
#include "app/Ui.h"
#include "data/CharacterMaster.h"
#include "data/SaveData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/PartyCharacterPlusAmount.h"
#include "home/PartyDragCharacter.h"

namespace {
constexpr float kStarSize = 40;
const char* const kStarLit = "UI/icon_star";
const char* const kStarUnlit = "UI/icon_star_empty";
const eng::Color kCostBack = eng::Color::Rgb(0x9a86e0);

// Gives null for a number outside the list or an entry without a record. The pointer leads into
// the save list itself, so use it at once and do not keep it across changes to that list.
const CharacterSaveData* SaveOf(const CharacterMaster& cm) {
    const auto& list = SaveData::Instance().characterSaveDataList;
    if (cm.SaveNumber < 0 || cm.SaveNumber >= static_cast<int>(list.size()) || !list[cm.SaveNumber]) return nullptr;
    return &*list[cm.SaveNumber];
}
}  // namespace

PartyCharacter::PartyCharacter(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    auto* bg = ui::Rect(this, "bgImage", kSize, {}, eng::Color::White());
    // The face is 16 units smaller than the card, which leaves a rim of 8 on each side; the radius
    // is larger by the same 8 so the rim keeps its width around the corners.
    ui::MakeRounded(bg, ui::kChipRadius + 8);
    bgImage = bg;
    // The background shows as a rim around a white face, so a highlighted card stays readable.
    auto* face = ui::Rect(bg, "face", kSize - eng::Vec2{16, 16}, {}, eng::Color::White());
    ui::MakeRounded(face, ui::kChipRadius);
    // What an empty slot shows: room for a character.
    auto* emptyMark = ui::Picture(this, "emptyMark", "UI/slot_frame_deck", {210, 210}, {0, -20});
    ui::Picture(emptyMark, "plus", "UI/icon_plus", {84, 84})->alpha = 0.55f;
    emptyMark->SetActive(false);
    emptyMark_ = emptyMark;
    characterImage = ui::Picture(this, "characterImage", "", {164, 164}, {0, -42}, ui::palette::kPanelSoft);
    attributeMark = AttributeMarkImage::Attach(this, 56, {70, 14});
    for (int i = 0; i < kStars; ++i) {
        auto* star = ui::Picture(this, "star" + std::to_string(i), kStarLit, {kStarSize, kStarSize},
                                 {(i - 2) * (kStarSize - 2), 60}, ui::palette::kLemon);
        starImageList.emplace_back(star);
    }
    // Everything stays inside the white face, clear of the highlight rim.
    levelText = ui::Label(this, "levelText", "", {190, 46}, {0, 98}, ui::kSmallText);
    levelText->shrinkToFit = true;
    auto* costBack = ui::Picture(this, "costBGImage", "UI/cost_chip", {104, 56}, {-54, -106}, kCostBack);
    costBGImage = costBack;
    costText = ui::Label(costBack, "costText", "", {62, 56}, {18, 0}, ui::kSmallText, eng::Color::White());
    costText->outline = 4;
    costText->outlineColor = eng::Color::Rgb(0x4a3b8a);
    auto* badge = PartyCharacterPlusAmount::Create(this, {104, 56}, ui::kSmallText);
    badge->position = {60, -106};
    partyCharacterPlusAmount = badge;
    auto* drag = Add<PartyDragCharacter>();
    // Covers the whole card, so a press anywhere on it counts. Its partyDragImage is not set here,
    // and until someone sets it the card can be tapped but not dragged.
    drag->size = kSize;
    drag->partyCharacter = this;
    partyDragCharacter = drag;
}

void PartyCharacter::ContentInit(std::shared_ptr<CharacterMaster> cm) {
    const bool empty = !cm;
    emptyMark_->SetActive(empty);
    bgImage->SetActive(!empty);
    costBGImage->SetActive(!empty);
    characterImage->SetActive(!empty);
    for (auto& star : starImageList) star->SetActive(!empty);
    if (empty) {
        // Texts and references from an earlier character are cleared, as the same card can be
        // filled again and again.
        costText->text.clear();
        levelText->text.clear();
        partyCharacterPlusAmount->plusAmountText->text.clear();
        characterMaster = nullptr;
        characterImage->sprite = nullptr;
        attributeMark->SetAttribute(-1);
        SetDragEnabled(false);
        // An empty slot stays visible to show its plus mark, unlike an unowned character, whose
        // card is hidden.
        SetActive(true);
        return;
    }
    // Must be stored before IsOwned and ContentUpdate run, since both read the member.
    characterMaster = std::move(cm);
    CharacterMaster& row = *characterMaster;
    row.StatusInit();
    ui::SetPicture(characterImage.get(), "CharacterImage/" + row.ImagePass, ui::palette::kPanelSoft);
    attributeMark->SetAttribute(row.Attribute);
    if (eng::Text* cost = costText.get()) cost->text = std::to_string(row.Cost);
    // RareRate counts from 0: a value of 0 lights one star, 2 lights stars 0 to 2, and 4 lights
    // all five. The rest show the unlit picture.
    for (int i = 0; i < kStars; ++i) ui::SetPicture(starImageList[i].get(), row.RareRate >= i ? kStarLit : kStarUnlit);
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
    // Turns dragging on for every owned character, even one marked by SetSelectColor, so a caller
    // that wants the mark to block dragging applies it after this call.
    SetDragEnabled(owned);
    levelText->text = characterMaster->GetLevelText();
    if (const CharacterSaveData* save = SaveOf(*characterMaster)) partyCharacterPlusAmount->SetPlusAmountText(*save);
}

void PartyCharacter::SetDefaultColor() {
    bgImage->color = eng::Color::White();
    SetDragEnabled(true);
}

void PartyCharacter::SetSelectColor() {
    // The colour shows only as the rim around the white face. Dragging goes off with it, and
    // SetDefaultColor undoes both.
    bgImage->color = selectColor;
    SetDragEnabled(false);
}

void PartyCharacter::OnTap() {
    if (onTap) onTap();
}

void PartyCharacter::SetDragEnabled(bool enabled) {
    if (PartyDragCharacter* drag = partyDragCharacter.get()) drag->dragEnabled = enabled;
}

// An amount of 0 means owned without duplicates; only the -1 for a missing character or record
// counts as not owned.
bool PartyCharacter::IsOwned() const { return GetCharacterPlusAmount() >= 0; }

// These getters answer -1 for an empty card, so callers can compare or sort cards without testing
// for a character first.
int PartyCharacter::GetCharacterNumber() const { return characterMaster ? characterMaster->SaveNumber : -1; }
int PartyCharacter::GetCharacterLevel() const { return characterMaster ? characterMaster->level : -1; }
int PartyCharacter::GetCharacterRareRate() const { return characterMaster ? characterMaster->RareRate : -1; }
int PartyCharacter::GetCharacterAtk() const { return characterMaster ? characterMaster->atk : -1; }
int PartyCharacter::GetCharacterAtkRange() const { return characterMaster ? characterMaster->AtkRange : -1; }
int PartyCharacter::GetCharacterAttributeNumber() const { return characterMaster ? characterMaster->Attribute : -1; }

int PartyCharacter::GetCharacterPlusAmount() const {
    if (!characterMaster) return -1;
    const CharacterSaveData* save = SaveOf(*characterMaster);
    // So -1 has two causes: no character on the card, or a character without a save record.
    return save ? save->plusAmount : -1;
}
