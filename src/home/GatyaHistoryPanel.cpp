/*
 * Lists the stored pulls in a dialog that is built once and kept hidden. Each opening throws the
 * old rows away and makes new ones from GatyaHistory, so draws made since the last opening appear.
 * For each pull the character's row is looked up by number and handed, possibly null, to the row's
 * ContentInit.
 */
#include "home/GatyaHistoryPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/CharacterTable.h"
#include "engine/CanvasStretch.h"
#include "engine/EdgeAnchor.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/ContentParentSize.h"
#include "home/GatyaHistory.h"
#include "home/GatyaHistoryContent.h"
#include "home/HomeMaster.h"

namespace {
constexpr eng::Vec2 kBoxSize{1120, 1880};

// The number is used as an index into the whole table. Without a Home scene or a table, or with a
// number out of range, the result is null: number 120 in a table of 100 rows gives null, and the
// row then shows "?". The pointer stays owned by the table.
const CharacterMaster* CharacterRow(int number) {
    const CharacterTable* table = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->characterTable.get() : nullptr;
    if (!table || number < 0 || number >= static_cast<int>(table->All().size())) return nullptr;
    return table->All()[number].get();
}
}  // namespace

GatyaHistoryPanel::GatyaHistoryPanel() : eng::Node("GatyaHistoryPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("ガチャ履歴", "Pull history"));
    auto* close =
        ui::CloseButton(box, "closeButton", {kBoxSize.x / 2 - 80, -kBoxSize.y / 2 + 80}, [this] { SelfClose(); });
    auto* note = ui::Label(box, "noteText", ui::Tr("最新100件", "The last 100 draws"), {900, 60},
                           {0, -kBoxSize.y / 2 + 160}, ui::kSmallText, ui::palette::kInkSoft);
    // 1880 - 260 gives a view 1620 high, centred at 100, so it spans -710 to 910. That leaves 30
    // free at the box's bottom and 230 at the top for the heading, note and close button.
    const eng::Vec2 viewSize{1060, kBoxSize.y - 260};
    const ui::ScrollList list = ui::List(box, "historyScrollView", viewSize, {0, kBoxSize.y / 2 - 30 - viewSize.y / 2},
                                         {1, GatyaHistoryContent::kSize, {0, 16}, 10});
    historyScrollView = list.view;
    // A taller window lengthens the list; what lies above it keeps to the box's top.
    ui::GrowWithCanvas(box);
    list.view->Add<eng::CanvasStretch>();
    close->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    note->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    contentParent = list.grid;
    emptyText = ui::Label(box, "emptyText", ui::Tr("まだガチャを引いていません", "No draws yet"), {900, 100}, {},
                          ui::kBodyText, ui::palette::kInkSoft);
    SetActive(false);
}

void GatyaHistoryPanel::PanelInit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    eng::GridLayout* grid = contentParent.get();
    for (const auto& child : grid->Children()) child->Destroy();
    const auto& pulls = GatyaHistory::Instance().pulls;
    for (size_t i = 0; i < pulls.size(); ++i) {
        auto* row = grid->Add<GatyaHistoryContent>("GatyaHistoryContent" + std::to_string(i));
        row->ContentInit(pulls[i], CharacterRow(pulls[i].character));
    }
    emptyText->SetActive(pulls.empty());
    // The panel is reused, so it would otherwise keep the scroll position of the last visit.
    historyScrollView->ScrollTo(0);
    SetActive(true);
    grid->StartRoutine(ContentParentSize::ParentHeightChanger(contentParent));
}

void GatyaHistoryPanel::SelfClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    SetActive(false);
}
