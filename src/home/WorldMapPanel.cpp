/*
 * Shows one open map at a time and carries a stage press through to battle. PanelInit picks the
 * map and LoadMap rebuilds the stage rows, whose presses come back to OpenBattleButton or
 * LockedStageCaution. An accepted press passes the deck check, then a story on some stages of map
 * 0, then the transition, whose callback calls startBattle. nowMapNumber and nowStageNumber carry
 * the choice along that chain, and StageClear uses the same two numbers to record the win, so they
 * must still name the fought stage when it runs.
 */
#include "home/WorldMapPanel.h"

#include <algorithm>
#include <functional>

#include "app/CotionPanel.h"
#include "app/LoadingPanel.h"
#include "app/SoundManager.h"
#include "app/TranditionPanel.h"
#include "app/Ui.h"
#include "data/LayoutData.h"
#include "data/MapTable.h"
#include "data/SaveData.h"
#include "data/StageGiftTable.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/MapStageContent.h"
#include "home/PienTalkPanel.h"

namespace {
// The strip between the Home header and footer.
constexpr float kTop = -800;
constexpr float kBottom = 830;
// Y grows downwards, from -800 at the header to 830 at the footer, which puts the title at -680.
constexpr float kTitleY = kTop + 120;
constexpr int kColumns = 4;
constexpr float kSpacing = 32;

SoundManager* Sound() { return SoundManager::Instance(); }

eng::Button* ArrowButton(eng::Node* parent, std::string name, const std::string& picture, eng::Vec2 position,
                         std::function<void()> onClick) {
    auto* button =
        ui::Button(parent, std::move(name), "", {150, 150}, position, std::move(onClick), ui::ButtonStyle::Secondary);
    ui::SetPicture(button, picture, ui::palette::kSky);
    return button;
}

// Null while Home's master is not there, so callers test the result before reaching for a panel.
HomeUIMaster* UiMaster() { return HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->homeUIMaster.get() : nullptr; }
}  // namespace

WorldMapPanel::WorldMapPanel() : eng::Node("WorldMapPanel") {
    // The length of this list is the map total that HighestOpenMap passes to the save data, so it
    // has to be filled before PanelInit.
    mapSetList = LayoutData::Get().mapSetList;
    auto* bg = ui::ScreenPicture(this, "mapBgImage", "", ui::palette::kBackground);
    bg->preserveAspect = false;
    mapBgImage = bg;
    BuildTitle();
    BuildStageList();
    SetActive(false);
}

// Defined here because the header only forward-declares MapTable, and destroying the unique_ptr
// needs the complete type.
WorldMapPanel::~WorldMapPanel() = default;

void WorldMapPanel::BuildTitle() {
    auto* plate = ui::Panel(this, "mapNamePlate", {780, 150}, {0, kTitleY}, ui::palette::kPanel.WithAlpha(0.92f));
    mapName = ui::Label(plate, "mapName", "", {740, 130}, {}, ui::kHeadingText);
    auto* arrows = Add<eng::Node>("mapChangeButtonParent");
    arrows->position = {0, kTitleY};
    mapChangeButtonParent = arrows;
    backMapButton = ArrowButton(arrows, "backMapButton", "UI/icon_left", {-510, 0}, [this] { ChangeMap(-1); });
    nextMapButton = ArrowButton(arrows, "nextMapButton", "UI/icon_right", {510, 0}, [this] { ChangeMap(+1); });
}

void WorldMapPanel::BuildStageList() {
    const float top = kTitleY + 110;
    const eng::Vec2 viewSize{1180, kBottom - top};
    auto* view = Add<eng::ScrollView>("stageScrollView");
    view->size = viewSize;
    // A node's position is its centre here: the list starts at -680 + 110 = -570 and is 830 + 570
    // = 1400 high, so its centre lies at -570 + 700 = 130.
    view->position = {0, top + viewSize.y / 2};
    stageScrollView = view;
    auto* grid = view->Content()->Add<eng::GridLayout>("contentParent");
    grid->constraintCount = kColumns;
    grid->cellSize = MapStageContent::kSize;
    grid->spacing = {kSpacing, kSpacing};
    grid->paddingTop = grid->paddingBottom = 20;
    grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
    grid->size.x = viewSize.x;
    // The pivot sits on the top edge, so the grid grows downwards as rows are added.
    grid->pivot = {0.5f, 0};
    contentParent = grid;
}

int WorldMapPanel::HighestOpenMap() const {
    return std::max(0, SaveData::Instance().GetClearMapNumber(GetTotalMapAmount()));
}

void WorldMapPanel::PanelInit() {
    if (SoundManager* sound = Sound()) sound->PlayBGM(0);
    // -1 marks the first opening, which starts on the highest open map; later openings stay on the
    // map last shown.
    if (nowMapNumber == -1) nowMapNumber = HighestOpenMap();
    // With map 0 alone open both arrows would lead back to it, so they are hidden.
    ui::SetActive(mapChangeButtonParent.get(), HighestOpenMap() > 0);
    LoadMap();
    SetActive(true);
}

void WorldMapPanel::SelfClose() { SetActive(false); }

void WorldMapPanel::LoadMap() {
    // The new table is loaded before it replaces the old one, so mapTable does not point at a
    // half-loaded table.
    auto table = std::make_unique<MapTable>();
    table->LoadToMapNumber(std::to_string(nowMapNumber));
    mapTable = std::move(table);

    const MapSet& set = GetNowMapSet();
    mapName->text = ui::Tr(set.mapName, set.mapName_en);
    ui::SetPicture(mapBgImage.get(), set.mapBG, ui::palette::kBackground);
    mapBgImage->preserveAspect = false;

    eng::GridLayout* grid = contentParent.get();
    for (const auto& child : grid->Children()) child->Destroy();
    stageContents_.clear();
    const int stages = mapTable->GetTotalStageLength();
    for (int stage = 0; stage < stages; ++stage) {
        auto* row = grid->Add<MapStageContent>("MapStageContent" + std::to_string(stage));
        row->onPress = [this](int stageNum) { OpenBattleButton(stageNum); };
        row->onLockedPress = [this] { LockedStageCaution(); };
        // The save entry of the map on show must already exist: at() throws beyond the list, and
        // the entry is dereferenced without a test.
        const MapSaveData& progress = *SaveData::Instance().mapSaveDataList.at(nowMapNumber);
        row->ContentInit(stage, progress, set.stageFrame, GetStageGiftMaster(stage).get());
        stageContents_.emplace_back(row);
    }
    // Layout has to run before the height is read, because the scroll content copies grid->size.y
    // to know how far it can scroll.
    grid->Layout();
    if (eng::ScrollView* view = stageScrollView.get()) {
        view->Content()->size.y = grid->size.y;
        view->ScrollTo(0);
    }
}

// With maps 0 to 3 open, -1 gives 3, 4 gives 0 and 2 stays 2.
int WorldMapPanel::WrapMapNumber(int mapNumber, int highestOpenMap) {
    if (mapNumber < 0) return highestOpenMap;
    if (mapNumber > highestOpenMap) return 0;
    return mapNumber;
}

void WorldMapPanel::ChangeMap(int amount) {
    if (SoundManager* sound = Sound()) sound->PlayLongSE(1);
    // The loading panel goes up before LoadMap, so it is already showing when the rows are
    // replaced.
    if (HomeUIMaster* uiMaster = UiMaster(); uiMaster && uiMaster->loadingPanel) {
        uiMaster->loadingPanel->PanelInit(kMapChangeLoadingTime);
    }
    nowMapNumber = WrapMapNumber(nowMapNumber + amount, HighestOpenMap());
    LoadMap();
}

std::shared_ptr<StageGiftMaster> WorldMapPanel::GetStageGiftMaster(int stageNum) const {
    if (!HomeMaster::s_HomeMaster || !HomeMaster::s_HomeMaster->stageGiftTable) return nullptr;
    const auto& rows = HomeMaster::s_HomeMaster->stageGiftTable->All();
    if (rows.empty()) return nullptr;
    // Stage 3 of map 2 reads row 3 + 2 × 20 = 43. A row outside the table, negative ones included,
    // falls back to row 0 below.
    const long row = static_cast<long>(stageNum) + static_cast<long>(nowMapNumber) * kGiftRowsPerMap;
    return row >= 0 && row < static_cast<long>(rows.size()) ? rows[row] : rows[0];
}

// Stages 0 to 3 give -10 to -13, so a story number can't be mistaken for the 0 that means none.
// The stage's own state is not looked at: with two stages won, replaying stage 0 tells story -10
// again.
int WorldMapPanel::OpeningStoryNumber(int mapNumber, int stageNum, int clearStageNumberOfMap0) {
    if (mapNumber != 0 || stageNum < 0 || stageNum > 3 || clearStageNumberOfMap0 > 3) return 0;
    return -10 - stageNum;
}

void WorldMapPanel::LockedStageCaution() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(8);
    if (HomeUIMaster* uiMaster = UiMaster(); uiMaster && uiMaster->cotionPanel) {
        uiMaster->cotionPanel->PanelInit(ui::Tr("前のステージを先にクリアしてね。", "Clear the stage before first."));
    }
}

void WorldMapPanel::OpenBattleButton(int stageNum) {
    SaveData& save = SaveData::Instance();
    const auto& deck = save.partySaveDataList.at(save.nowDeckNumber);
    // An empty deck slot is refused just like a deck that fails its member check, before the stage
    // choice is touched.
    if (!deck || !deck->MemberEnableCheck()) {
        if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
        if (HomeUIMaster* uiMaster = UiMaster(); uiMaster && uiMaster->cotionPanel) {
            uiMaster->cotionPanel->PanelInit(ui::Tr("出撃メンバーがいません。", "There are no sortie members."));
        }
        return;
    }
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(6);
    // Stage and gift are stored before the story and the transition, because TranditionCallBack
    // runs later and reads the number from here.
    nowStageNumber = stageNum;
    nowStageGiftMaster = GetStageGiftMaster(stageNum);

    const int story = OpeningStoryNumber(nowMapNumber, stageNum, save.mapSaveDataList.at(0)->clearStageNumber);
    HomeUIMaster* uiMaster = UiMaster();
    if (story != 0 && uiMaster && uiMaster->pienTalkPanel) {
        // The callback holds a Ref instead of a bare this, since the panel may be gone by the time
        // the story ends; the test then skips the transition.
        uiMaster->pienTalkPanel->PanelInit(story, [self = eng::Ref<WorldMapPanel>(this)] {
            if (self) self->TranditionStart();
        });
        return;
    }
    TranditionStart();
}

void WorldMapPanel::TranditionStart() {
    HomeUIMaster* uiMaster = UiMaster();
    if (!uiMaster || !uiMaster->tranditionPanel) return;
    uiMaster->tranditionPanel->PanelInit(kBattleTransitionTime, ui::Tr("敵軍準備中", "Preparing for enemy army"),
                                         [self = eng::Ref<WorldMapPanel>(this)] {
                                             if (self) self->TranditionCallBack();
                                         });
}

void WorldMapPanel::TranditionCallBack() {
    if (startBattle) startBattle(nowStageNumber);
}

// Must run while mapTable still holds the rows of the map that was fought, as its length decides
// which stage is the last.
void WorldMapPanel::StageClear() {
    SaveData& save = SaveData::Instance();
    const int n = mapTable->GetTotalStageLength();
    MapSaveData& map = *save.mapSaveDataList.at(nowMapNumber);
    if (nowStageNumber < n - 1) {
        // clearStageNumber counts the stages won, so lower indices are replays. With 2 won, stage
        // 1 returns here, while stage 2 raises the count to 3 and the rank by one.
        if (nowStageNumber < map.clearStageNumber) return;
        save.userRank += 1;
        map.clearStageNumber += 1;
        if (sendMyData) sendMyData();
        return;
    }
    const size_t next = static_cast<size_t>(nowMapNumber) + 1;
    // The last map in the save list has no successor to open.
    if (next < save.mapSaveDataList.size()) {
        auto& nextMap = save.mapSaveDataList[next];
        if (!nextMap) nextMap.emplace();
        // The rank rises only if the next map was still closed, so winning the last stage again
        // adds nothing.
        if (!nextMap->isEnable) save.userRank += 1;
        nextMap->isEnable = true;
    }
    map.clearStageNumber = n;
    // Just the number moves on here; the rows and mapTable stay those of the old map until LoadMap
    // runs again, as PanelInit makes it do.
    nowMapNumber = HighestOpenMap();
}

std::string WorldMapPanel::GetNowMapName() const { return GetNowMapSet().mapName; }

std::string WorldMapPanel::GetNowLoalizeMapNameAndStageNumber() const {
    const MapSet& set = GetNowMapSet();
    // Stages count from 0 inside and from 1 on screen, so stage 0 reads as 1.
    const std::string stage = std::to_string(nowStageNumber + 1);
    return ui::IsJapanese() ? set.mapName + " ステージ" + stage : set.mapName_en + " Stage " + stage;
}

// The clamp lets the name be asked for before the first PanelInit, when nowMapNumber is still -1.
const MapSet& WorldMapPanel::GetNowMapSet() const { return mapSetList.at(std::max(0, nowMapNumber)); }
