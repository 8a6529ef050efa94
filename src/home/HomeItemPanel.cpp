/*
 * Runs the item box dialog, where the player picks the battle item for the current deck. The
 * constructor builds the frame hidden and without rows; the first PanelInit creates the rows, and
 * each PanelInit refills them before the box is shown. A tap on a row changes the record and comes
 * back through onChosen to ContentUpdate, which refills the whole list. The record is saved when
 * SelfClose closes the box, not at each tap.
 */
#include "home/HomeItemPanel.h"

#include <string>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/LayoutData.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/CanvasStretch.h"
#include "engine/EdgeAnchor.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/ContentParentSize.h"
#include "home/HomeItemContent.h"

namespace {
constexpr eng::Vec2 kBoxSize{1120, 1640};
constexpr float kBoxY = 40;
// Room for the four rows without scrolling; a longer item list scrolls.
constexpr eng::Vec2 kListSize{1040, 1210};
constexpr float kListY = 38;
// Four rows of 280, three gaps of 16 and padding of 14 at both ends make 1196, which fits the
// list's height of 1210.
constexpr float kRowSpacing = 16;
constexpr float kListPadding = 14;

std::string DeckLine() {
    const SaveData& save = SaveData::Instance();
    // at() throws for a number outside the deck list, so the record needs a valid current deck
    // before the box opens. A deck that is null or has no name only leaves the name blank.
    const auto& deck = save.partySaveDataList.at(save.nowDeckNumber);
    const std::string name = deck ? deck->deckName.value_or("") : "";
    return ui::Tr("「" + name + "」がバトルに持っていくアイテム", "The item " + name + " takes into battle");
}
}  // namespace

HomeItemPanel::HomeItemPanel() : eng::Node("HomeItemPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("アイテムボックス", "Item Box"), {0, kBoxY});
    deckNameText = ui::Label(box, "deckNameText", "", {kBoxSize.x - 120, 80}, {0, -kBoxSize.y / 2 + 150}, ui::kBodyText,
                             ui::palette::kInk);
    deckNameText->shrinkToFit = true;
    hintText = ui::Label(box, "hintText", ui::Tr("タップしてえらんでね", "Tap an item to choose it"),
                         {kBoxSize.x - 120, 60}, {0, -kBoxSize.y / 2 + 215}, ui::kSmallText, ui::palette::kInkSoft);
    // The list has to come first: BuildEmptyNotice takes its sibling index from itemScrollView,
    // which BuildList sets.
    BuildList(box);
    BuildEmptyNotice(box);
    auto* close = ui::Button(
        box, "closeButton", ui::Tr("とじる", "Close"), {440, 120}, {0, kBoxSize.y / 2 - 90}, [this] { SelfClose(); },
        ui::ButtonStyle::Secondary);
    close->BindKey(eng::Key::Escape);
    // A taller window lengthens the list; the lines above it and the button below keep to the box's edges.
    ui::GrowWithCanvas(box);
    deckNameText->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    hintText->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    close->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Bottom);
    // Stays hidden until PanelInit has filled it.
    SetActive(false);
}

void HomeItemPanel::BuildList(eng::Node* box) {
    auto* well = ui::Rect(box, "listBack", kListSize + eng::Vec2{20, 20}, {0, kListY}, ui::palette::kPanelSoft);
    ui::MakeRounded(well, ui::kButtonRadius);
    well->Add<eng::CanvasStretch>();
    auto* view = box->Add<eng::ScrollView>("itemScrollView");
    view->size = kListSize;
    view->position = {0, kListY};
    view->Add<eng::CanvasStretch>();
    itemScrollView = view;
    auto* grid = view->Content()->Add<eng::GridLayout>("contentParent");
    // One cell per line, each the size of a whole row.
    grid->constraintCount = 1;
    grid->cellSize = HomeItemContent::kSize;
    grid->spacing = {0, kRowSpacing};
    grid->paddingTop = grid->paddingBottom = kListPadding;
    grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
    grid->size.x = kListSize.x;
    // The pivot sits in the middle of the top edge, so a change in height moves the lower edge and
    // leaves the first row in place.
    grid->pivot = {0.5f, 0};
    contentParent = grid;
}

void HomeItemPanel::BuildEmptyNotice(eng::Node* box) {
    auto* notice = box->Add<eng::Node>("itemEmptyObject");
    notice->position = {0, kListY - 80};
    ui::Picture(notice, "emptyImage", "UI/icon_itembox", {240, 240}, {0, -150}, ui::palette::kMint);
    ui::Label(notice, "emptyText", ui::Tr("まだアイテムを持っていません", "You have no battle items yet"),
              {kListSize.x - 80, 80}, {0, 40}, ui::kBodyText, ui::palette::kInk);
    ui::Label(notice, "emptyHintText", ui::Tr("ステージをクリアして手に入れよう！", "Clear stages to win them!"),
              {kListSize.x - 80, 70}, {0, 120}, ui::kSmallText, ui::palette::kInkSoft);
    // Under the list: should a record own later items without item 0, their rows cover it.
    notice->SetSiblingIndex(itemScrollView->SiblingIndex());
    itemEmptyObject = notice;
}

void HomeItemPanel::CreateContents() {
    const int count = static_cast<int>(LayoutData::Get().battleItemList.size());
    // Items the player does not own get a row too; it hides itself in ContentInit. That keeps a
    // row's index equal to its item number, which ContentUpdate relies on.
    for (int i = 0; i < count; ++i) {
        auto* row = contentParent->Add<HomeItemContent>("HomeItemContent" + std::to_string(i));
        // The refill reuses the rows instead of building new ones, so the tapped row still exists
        // while its own handler is running.
        row->onChosen = [this] { ContentUpdate(); };
        homeItemContentList.emplace_back(row);
    }
}

void HomeItemPanel::PanelInit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    // The rows are made once, at the first opening, and kept for later ones; items added to
    // battleItemList after that would get no row.
    if (homeItemContentList.empty()) CreateContents();
    const std::vector<int>& owned = SaveData::Instance().getItemList;
    // Item 0 alone decides: owned values of 0, 1 still count as empty, although the row of item 1
    // shows.
    const bool empty = owned.empty() || owned.front() == 0;
    itemEmptyObject->SetActive(empty);
    // With the notice up, the line asking for a tap is left out.
    hintText->SetActive(!empty);
    deckNameText->text = DeckLine();
    // Filled before the panel turns active, so rows from the last opening do not show with an old
    // choice.
    ContentUpdate();
    SetActive(true);
    itemScrollView->ScrollTo(0);
    // Started last, once the rows to show are settled and the panel is active.
    contentParent->StartRoutine(ContentParentSize::ParentHeightChanger(contentParent));
}

void HomeItemPanel::ContentUpdate() {
    // The index is passed on as the item number, so the order of this list must not change.
    for (size_t i = 0; i < homeItemContentList.size(); ++i) homeItemContentList[i]->ContentInit(static_cast<int>(i));
}

void HomeItemPanel::SelfClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    // Taps have changed the record only in memory until here; it is saved even if nothing was
    // chosen.
    SaveData::Instance().Save();
    SetActive(false);
}
