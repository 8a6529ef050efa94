/*
 * Turns a battle's requests into changes of the player's record or entries in lists that can be
 * read afterwards. The constructor loads the tables and prepares the characters; SelectStage must
 * then load the map rows before the stage queries or a win depend on them. ApplyOutcome hands a
 * result to the rewards and, on a clear, to StageClear, which advances the same record.
 * Transitions and story talks take no time here: they are noted and their continuation runs at
 * once.
 */
#include "battle/StandaloneBattleContext.h"

#include "app/Ui.h"
#include "battle/BattlePanel.h"
#include "battle/BattleRewards.h"
#include "data/LayoutData.h"
#include "engine/App.h"
#include "engine/Canvas.h"

StandaloneBattleContext::StandaloneBattleContext(SaveData player) : record(std::move(player)) {
    eng::App& app = eng::App::Get();
    characterTable.Load(app.resources);
    for (auto& row : characterTable.masters) {
        row->DataInit();
        // Names as the game shows them in this language (the Home scene does the same).
        if (!ui::IsJapanese()) row->CharacterName = row->CharacterName_en;
    }
    stageGiftTable.Load(app.resources);
    const LayoutData& layout = LayoutData::Get();
    maps_ = layout.mapSetList;
    mugenBackground_ = layout.mugenBG;
    totalMapAmount = layout.GetTotalMapAmount();
    // Comes last because it computes the status of the rows loaded above, after their DataInit.
    PreparePlayer();
}

void StandaloneBattleContext::PreparePlayer() {
    SaveData& save = record;
    if (!save.firstDataInitBool) save.FillFirstRun(ui::IsJapanese());
    for (auto& row : characterTable.masters) row->StatusInit(save);
}

void StandaloneBattleContext::SelectStage(int mapNumber, int stageNumber) {
    nowMapNumber = mapNumber;
    nowStageNumber = stageNumber;
    mapTable.LoadToMapNumber(eng::App::Get().resources, std::to_string(mapNumber));
}

StageGiftMaster* StandaloneBattleContext::NowStageGift() {
    // A map owns twenty gift rows, so map 2, stage 3 reads row 43; a row past the end falls back
    // to the first one.
    const size_t row = static_cast<size_t>(nowStageNumber + nowMapNumber * 20);
    auto& gifts = stageGiftTable.masters;
    if (gifts.empty()) return nullptr;
    return row < gifts.size() ? gifts[row].get() : gifts[0].get();
}

std::string StandaloneBattleContext::MapNameAndStageText() {
    if (nowMapNumber < 0 || nowMapNumber >= totalMapAmount) return "";
    const MapSet& map = maps_[nowMapNumber];
    const std::string stage = std::to_string(nowStageNumber + 1);
    return ui::IsJapanese() ? map.mapName + " ステージ" + stage : map.mapName_en + " Stage " + stage;
}

std::string StandaloneBattleContext::MapBackground() {
    if (nowMapNumber < 0 || nowMapNumber >= totalMapAmount) return "";
    return maps_[nowMapNumber].mapBG;
}

std::optional<MapStage> StandaloneBattleContext::StageAfter() {
    return MapStage{nowMapNumber, nowStageNumber}.Next(mapTable.GetTotalStageLength(), totalMapAmount);
}

bool StandaloneBattleContext::IsStageOpen(MapStage stage) {
    return record.IsStageOpen(stage.mapNumber, stage.stageNumber, totalMapAmount);
}

void StandaloneBattleContext::ApplyOutcome(const BattleOutcome& outcome) {
    outcomes.push_back(outcome);
    const bool newRecord = BattleRewards::Apply(outcome, record);
    if (outcome.stageClear) StageClear();
    if (outcome.SavesNow(newRecord)) ++saves;
}

void StandaloneBattleContext::SendMyData(std::function<void(int)> callback) {
    // The stored callback holds this, so the context must outlive the answer. The flag is cleared
    // before the caller's callback runs, which therefore sees the updated record.
    pendingUploads.push_back([this, callback = std::move(callback)](int code) {
        if (code == 2) record.isUserDataNeedSend = false;
        if (callback) callback(code);
    });
}

void StandaloneBattleContext::StageClear() {
    SaveData& save = record;
    auto& map = save.mapSaveDataList.at(nowMapNumber);
    const int stages = mapTable.GetTotalStageLength();
    if (nowStageNumber < stages - 1) {
        // A replay changes nothing: with clearStageNumber at 5, winning stage 5 raises it to 6,
        // and winning stage 5 again returns here.
        if (nowStageNumber < map->clearStageNumber) return;
        save.userRank += 1;
        map->clearStageNumber += 1;
        return;
    }
    auto& next = save.mapSaveDataList.at(nowMapNumber + 1);
    // The next map's flag tells whether this last stage was cleared before, so it is tested before
    // it is set. The list needs an entry for that next map, as at() throws without one.
    if (!next->isEnable) save.userRank += 1;
    next->isEnable = true;
    map->clearStageNumber = stages;
    nowMapNumber = save.GetClearMapNumber(totalMapAmount);
}

void StandaloneBattleContext::Transition(float waitTime, const std::string& title, std::function<void()> done) {
    transitions.push_back({waitTime, title});
    // The wait is recorded but not served: done runs before this call returns.
    if (done) done();
}

void StandaloneBattleContext::StoryTalk(int storyNumber, std::function<void()> done) {
    stories.push_back(storyNumber);
    if (done) done();
}

BattlePanel* StandaloneBattleContext::CreateBattle(eng::Node& parent,
                                                   std::unique_ptr<StandaloneBattleContext> context) {
    return CreateBattle(parent, std::move(context), BattleLayout::Load());
}

BattlePanel* StandaloneBattleContext::CreateBattle(eng::Node& parent, std::unique_ptr<StandaloneBattleContext> context,
                                                   BattleLayout layout) {
    auto* canvas = parent.Add<eng::Canvas>("Canvas");
    canvas->Fit();
    return canvas->Add<BattlePanel>(std::move(context), std::move(layout));
}
