/*
 * Lets a developer raise the cleared-stage count of the map that SaveData picks, with one line of
 * text showing the result. Opening refreshes that line, a press edits the shared SaveData in
 * memory and refreshes it again, and closing writes the record. The nodes are built once and then
 * only shown or hidden.
 */
#include "home/DebugPanel.h"

#include <limits>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {
constexpr eng::Vec2 kBoxSize{960, 820};
}  // namespace

DebugPanel::DebugPanel() : eng::Node("DebugPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("デバッグ", "Debug"));
    ui::Label(box, "noticeText", ui::Tr("開発者用：記録は閉じたときに保存", "Developers only: kept when closed"),
              {kBoxSize.x - 100, 60}, {0, -250}, ui::kSmallText, ui::palette::kDanger)
        ->shrinkToFit = true;
    progressText = ui::Label(box, "progressText", "", {kBoxSize.x - 100, 90}, {0, -140}, ui::kHeadingText);
    progressText->shrinkToFit = true;
    ui::Button(box, "stageClearButton", ui::Tr("ステージクリア +1", "Clear a stage"), {620, 150}, {0, 40},
               [this] { PressStageClear(); });
    auto* close = ui::Button(
        box, "closeButton", ui::Tr("とじる", "Close"), {400, 120}, {0, 260}, [this] { SelfClose(); },
        ui::ButtonStyle::Neutral);
    close->BindKey(eng::Key::Escape);
    SetActive(false);
}

void DebugPanel::PanelInit() { SetActive(false); }

void DebugPanel::OpenPanel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    progressText->text = ProgressLine();
    SetActive(true);
}

void DebugPanel::PressStageClear() {
    SaveData& save = SaveData::Instance();
    const int mapNumber = save.GetClearMapNumber();
    // A negative number means that no map is open, so it must not reach the index below.
    if (mapNumber < 0) return;
    auto& maps = save.mapSaveDataList;
    MapSaveData& map = *maps.at(mapNumber);
    // The count stops at the largest int, because adding one more would be signed overflow.
    if (map.clearStageNumber < std::numeric_limits<int>::max()) map.clearStageNumber += 1;
    const size_t next = static_cast<size_t>(mapNumber) + 1;
    // This tests the count after the increment: 17 to 18 opens nothing, 18 to 19 enables the next
    // map. The last map has no next entry, and a null entry is skipped.
    if (map.clearStageNumber > kOpenNextMapAfter && next < maps.size() && maps[next]) maps[next]->isEnable = true;
    progressText->text = ProgressLine();
}

void DebugPanel::SelfClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    SaveData::Instance().Save();
    SetActive(false);
}

std::string DebugPanel::ProgressLine() {
    const SaveData& save = SaveData::Instance();
    const int mapNumber = save.GetClearMapNumber();
    if (mapNumber < 0) return ui::Tr("開いているマップがありません", "No map is open");
    const int cleared = save.mapSaveDataList.at(mapNumber)->clearStageNumber;
    // The map index counts from zero, so index 0 is shown as map 1.
    return ui::Tr("マップ " + std::to_string(mapNumber + 1) + "：" + std::to_string(cleared) + " ステージクリア",
                  "Map " + std::to_string(mapNumber + 1) + ": " + std::to_string(cleared) + " stages cleared");
}
