/*
 * Shows one battle item as a row and writes the player's choice into the record. ContentInit
 * decides whether the row shows, fills it and has SetMyColor compare its item with the deck's
 * first item place. A tap overwrites that place and calls onChosen. It does not recolour the row
 * itself, so the old and the new choice change their look only when the callback refills the rows.
 */
#include "home/HomeItemContent.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/LayoutData.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kImageSize = 160;
constexpr float kInset = 28;
// For the 1000 wide row the picture is centred at -392; the text starts at -278, is 750 wide and
// so centred at 97.
constexpr float kImageX = -HomeItemContent::kSize.x / 2 + kInset + kImageSize / 2;
constexpr float kImageY = -22;
// Name and description fill the row right of the picture.
constexpr float kTextLeft = kImageX + kImageSize / 2 + 34;
constexpr float kTextWidth = HomeItemContent::kSize.x / 2 - kInset - kTextLeft;
constexpr float kTextX = kTextLeft + kTextWidth / 2;
constexpr eng::Color kChosenInk = eng::Color::White();

// The deck's first item place: the one the item box sets and the summon bar shows first.
int* ChosenItem() {
    // Gives null for a deck number out of range, a missing deck or a deck without item places, so
    // callers must check. The pointer leads into the record itself: writing through it changes the
    // deck, and it must not be kept while the item list may change.
    SaveData& save = SaveData::Instance();
    if (save.nowDeckNumber < 0 || save.nowDeckNumber >= static_cast<int>(save.partySaveDataList.size())) {
        return nullptr;
    }
    auto& deck = save.partySaveDataList[save.nowDeckNumber];
    return deck && !deck->itemList.empty() ? &deck->itemList.front() : nullptr;
}

bool Owned(int itemNum) {
    // The number must lie inside both lists, as the owned list may be shorter than the item list;
    // the bounds are tested before the entry is read.
    const auto& owned = SaveData::Instance().getItemList;
    const auto& items = LayoutData::Get().battleItemList;
    return itemNum >= 0 && itemNum < static_cast<int>(items.size()) && itemNum < static_cast<int>(owned.size()) &&
           owned[itemNum] != 0;
}
}  // namespace

HomeItemContent::HomeItemContent(std::string name) : eng::Node(std::move(name)) {
    size = kSize;
    // A soft rim below the row keeps a white row apart from the white dialog.
    auto* rim = ui::Rect(this, "rim", kSize + eng::Vec2{8, 8}, {0, 4}, ui::palette::kFrame);
    ui::MakeRounded(rim, ui::kButtonRadius + 4);
    auto* row = Add<eng::Button>("bg");
    row->size = kSize;
    row->color = normalColor;
    ui::MakeRounded(row, ui::kButtonRadius);
    row->AddListener([this] { ItemSetButton(); });
    bg = row;
    itemImage = ui::Picture(row, "itemImage", "", {kImageSize, kImageSize}, {kImageX, kImageY}, ui::palette::kLemon);
    itemName = ui::Label(row, "itemName", "", {kTextWidth, 76}, {kTextX, -98}, ui::kHeadingText, ui::palette::kInk,
                         eng::TextAlign::Left);
    itemName->shrinkToFit = true;
    disc = ui::Paragraph(row, "disc", "", {kTextWidth, 180}, {kTextX, 34}, ui::kSmallText, ui::palette::kInkSoft);
    // The badge sits on the picture's lower edge, clear of the texts.
    auto* mark = ui::Rect(row, "selectMark", {176, 58}, {kImageX, kImageY + kImageSize / 2 + 4}, kChosenInk);
    ui::MakeRounded(mark, 29);
    ui::Label(mark, "label", ui::Tr("装備中", "Chosen"), {160, 56}, {0, -2}, ui::kSmallText, selectColor)->shrinkToFit =
        true;
    selectMark = mark;
}

void HomeItemContent::ContentInit(int itemNum) {
    itemNumber = itemNum;
    // Returning here also keeps a number outside battleItemList from being used as an index below.
    if (!Owned(itemNum)) {
        SetActive(false);
        return;
    }
    const BattleItem& item = LayoutData::Get().battleItemList[itemNum];
    ui::SetPicture(itemImage.get(), item.itemSprite, ui::palette::kLemon);
    itemName->text = item.GetLocalizeItemName();
    disc->text = item.GetLocaliseDisc();
    SetMyColor();
    SetActive(true);
}

bool HomeItemContent::IsChosen(int itemNum) {
    const int* chosen = ChosenItem();
    // Without an item place no item counts as chosen, so the rows stay white.
    return chosen && *chosen == itemNum;
}

void HomeItemContent::SetMyColor() {
    const bool chosen = IsChosen(itemNumber);
    bg->color = chosen ? selectColor : normalColor;
    itemName->color = chosen ? kChosenInk : ui::palette::kInk;
    disc->color = chosen ? kChosenInk : ui::palette::kInkSoft;
    selectMark->SetActive(chosen);
}

void HomeItemContent::ItemSetButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    int* chosen = ChosenItem();
    // With no place to write to, the tap ends after its sound and onChosen does not run.
    if (!chosen) return;
    *chosen = itemNumber;
    // Must follow the write, since the refill reads the choice back from the record.
    if (onChosen) onChosen();
}
