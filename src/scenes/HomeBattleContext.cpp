/*
 * Connects the battle to the rest of Home: the battle asks this context for data and actions, and
 * it passes them on to the Home panels, SaveData, sound and backend. Install creates the battle
 * panel and gives it the context. Every lookup starts from the HomeMaster reference and allows for
 * a missing panel, answering with an empty value or doing nothing. Methods that take a
 * continuation still run it when the panel that would do so is missing, so the battle's flow does
 * not stall.
 */
#include "scenes/HomeBattleContext.h"

#include "app/CotionPanel.h"
#include "app/SoundManager.h"
#include "app/TranditionPanel.h"
#include "battle/BattlePanel.h"
#include "battle/BattleRewards.h"
#include "battle/ItemManager.h"
#include "data/CharacterTable.h"
#include "data/LayoutData.h"
#include "data/MapTable.h"
#include "data/SaveData.h"
#include "data/StageGiftMaster.h"
#include "home/HomeFooterPanel.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/MugenPanel.h"
#include "home/PartyPanel.h"
#include "home/PienTalkPanel.h"
#include "home/WorldMapPanel.h"
#include "online/BackendMaster.h"

namespace {
// Characters and MapRows return references, so their empty answers must outlive the call; a local
// vector would leave the caller with a dangling reference.
const std::vector<std::shared_ptr<MapMaster>> kNoRows;
const std::vector<std::shared_ptr<CharacterMaster>> kNoCharacters;
}  // namespace

HomeBattleContext::HomeBattleContext(HomeMaster& homeMaster) : home_(&homeMaster) {}

// The lookups below build on this one and return null when Home or the panel is missing.
HomeMaster* HomeBattleContext::Home() const { return home_.get(); }

WorldMapPanel* HomeBattleContext::WorldMap() const { return Home() ? Home()->worldMapPanel.get() : nullptr; }

HomeUIMaster* HomeBattleContext::Overlays() const { return Home() ? Home()->homeUIMaster.get() : nullptr; }

MugenPanel* HomeBattleContext::Mugen() const { return Home() ? Home()->mugenPanel.get() : nullptr; }

void HomeBattleContext::SelectFooterTab(int tab) const {
    if (HomeFooterPanel* footer = Home() ? Home()->homeFooterPanel.get() : nullptr) footer->PressFooterButton(tab);
}

// The panel takes ownership of the context. itemManager is read from the panel right after it is
// added, so BattlePanel must have it ready once constructed.
void HomeBattleContext::Install(HomeMaster& homeMaster, eng::Node& canvas) {
    auto* panel = canvas.Add<BattlePanel>(std::make_unique<HomeBattleContext>(homeMaster));
    homeMaster.battlePanel = panel;
    homeMaster.itemManager = panel->itemManager;
}

const std::vector<std::shared_ptr<CharacterMaster>>& HomeBattleContext::Characters() {
    return Home() && Home()->characterTable ? Home()->characterTable->masters : kNoCharacters;
}

SoundManager* HomeBattleContext::Sound() { return SoundManager::Instance(); }

const std::vector<std::shared_ptr<MapMaster>>& HomeBattleContext::MapRows() {
    WorldMapPanel* map = WorldMap();
    return map && map->mapTable ? map->mapTable->masters : kNoRows;
}

// Without a world map both numbers fall back to 0, and Setup passes them on as they are.
int HomeBattleContext::NowMapNumber() { return WorldMap() ? WorldMap()->nowMapNumber : 0; }

int HomeBattleContext::NowStageNumber() { return WorldMap() ? WorldMap()->nowStageNumber : 0; }

StageGiftMaster* HomeBattleContext::NowStageGift() {
    return WorldMap() ? WorldMap()->nowStageGiftMaster.get() : nullptr;
}

std::string HomeBattleContext::MapNameAndStageText() {
    return WorldMap() ? WorldMap()->GetNowLoalizeMapNameAndStageNumber() : "";
}

std::string HomeBattleContext::MapBackground() { return WorldMap() ? WorldMap()->GetNowMapSet().mapBG : ""; }

std::string HomeBattleContext::MugenBackground() { return LayoutData::Get().mugenBG; }

// The setup is made from the record and the stage chosen on the world map, so that choice has to
// be made before the battle asks.
BattleSetup HomeBattleContext::Setup() {
    return BattleSetup::FromRecord(SaveData::Instance(), NowMapNumber(), NowStageNumber());
}

// Rewards go into the record first, because the save decision needs to know whether they made a
// new record. Saving comes last, after the rewards and the world map have both taken in the
// outcome.
void HomeBattleContext::ApplyOutcome(const BattleOutcome& outcome) {
    SaveData& save = SaveData::Instance();
    const bool newRecord = BattleRewards::Apply(outcome, save);
    if (outcome.stageClear) {
        if (WorldMapPanel* map = WorldMap()) map->StageClear();
    }
    if (outcome.SavesNow(newRecord)) save.Save();
}

// Changes the record in memory only; the speed is stored with the next save.
void HomeBattleContext::BattleSpeedChanged(int gameTimeScale) { SaveData::Instance().gameTimeScale = gameTimeScale; }

// One counter for the whole process, created on first use. It outlives each context, so its count
// and the showInterstitial hook carry over when Home is built again.
AdsResultCounter& HomeBattleContext::ResultAds() {
    static AdsResultCounter counter;
    return counter;
}

void HomeBattleContext::ResultClosed(std::function<void()> then) { ResultAds().ResultClosed(std::move(then)); }

int HomeBattleContext::StartMugenStage() { return Mugen() ? Mugen()->startMugenStage : 0; }

void HomeBattleContext::CloseMugenPanel() {
    if (MugenPanel* mugen = Mugen()) mugen->SelfClose();
}

// A new best record: the ranking on show no longer holds it, so the next opening asks again.
void HomeBattleContext::MugenRankingOutdated() {
    if (MugenPanel* mugen = Mugen()) mugen->isRankingGot = false;
}

// Nothing waits for a caution, so without its panel the text is simply dropped.
void HomeBattleContext::ShowCaution(const std::string& text) {
    if (HomeUIMaster* overlays = Overlays(); overlays && overlays->cotionPanel) overlays->cotionPanel->PanelInit(text);
}

// Without the panel done runs at once, and the return keeps it from being used a second time
// below. It may therefore run before this call is over, and a caller must be ready for that.
void HomeBattleContext::Transition(float waitTime, const std::string& title, std::function<void()> done) {
    HomeUIMaster* overlays = Overlays();
    if (!overlays || !overlays->tranditionPanel) {
        if (done) done();
        return;
    }
    overlays->tranditionPanel->PanelInit(waitTime, title, std::move(done));
}

// Follows the same rule as Transition: no talk panel means the story is skipped and the battle
// goes on.
void HomeBattleContext::StoryTalk(int storyNumber, std::function<void()> done) {
    HomeUIMaster* overlays = Overlays();
    if (!overlays || !overlays->pienTalkPanel) {
        if (done) done();
        return;
    }
    overlays->pienTalkPanel->PanelInit(storyNumber, std::move(done));
}

// The footer tab is switched first, then the map panel is set up; OpenParty goes the same way.
void HomeBattleContext::OpenWorldMap() {
    SelectFooterTab(HomeFooterPanel::kWorldMapTab);
    if (WorldMapPanel* map = WorldMap()) map->PanelInit();
}

void HomeBattleContext::OpenParty() {
    SelectFooterTab(HomeFooterPanel::kPartyTab);
    if (PartyPanel* party = Home() ? Home()->partyPanel.get() : nullptr) party->PanelInit();
}

// The stage that follows the one now chosen on the map. The answer is empty without a map or its
// rows; otherwise Next decides from the stage and map totals.
std::optional<MapStage> HomeBattleContext::StageAfter() {
    WorldMapPanel* map = WorldMap();
    if (!map || !map->mapTable || map->mapTable->masters.empty()) return std::nullopt;
    const MapStage played{map->nowMapNumber, map->nowStageNumber};
    return played.Next(map->mapTable->GetTotalStageLength(), map->GetTotalMapAmount());
}

// Without a world map a stage counts as closed, since the number of maps is not known.
bool HomeBattleContext::IsStageOpen(MapStage stage) {
    WorldMapPanel* map = WorldMap();
    return map && SaveData::Instance().IsStageOpen(stage.mapNumber, stage.stageNumber, map->GetTotalMapAmount());
}

void HomeBattleContext::PlayStage(MapStage stage) {
    if (WorldMapPanel* map = WorldMap()) map->PlayStage(stage.mapNumber, stage.stageNumber);
}

void HomeBattleContext::RefreshHomeHeader() {
    if (HomeHeaderPanel* header = Home() ? Home()->homeHeaderPanel.get() : nullptr) header->HeaderInit();
}

// Wraps the callback so that the record is updated whoever asked for the sending.
void HomeBattleContext::SendMyData(std::function<void(int)> callback) {
    auto sent = [callback = std::move(callback)](int code) {
        // Only a completed sending clears the flag; after a failure it stays as it was and the
        // data still counts as unsent. It is cleared before the callback, which therefore sees the
        // new state.
        if (code == BackendMaster::kDone) SaveData::Instance().isUserDataNeedSend = false;
        if (callback) callback(code);
    };
    if (BackendMaster* client = BackendMaster::s_BackEndMaster.get()) {
        client->SendMyData(std::move(sent));
    } else {
        // Without a client the caller hears of the failure at once, before SendMyData returns.
        sent(BackendMaster::kFailed);
    }
}
