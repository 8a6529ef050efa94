/*
 * Loads the Home scene's data and decides how Home opens. Construction registers the controller,
 * loads four master tables, swaps in English text where needed and fills a new save record, which
 * StoreFirstRun writes later. Start then readies the character rows and the panels, and
 * ChooseBranch picks one of three openings from two flags of the save record. The panel references
 * and web hooks are set from outside, so each is tested before use.
 */
#include "home/HomeMaster.h"

#include "data/ActionDiscTable.h"
#include "data/CharacterTable.h"
#include "data/LanguageSystem.h"
#include "data/SaveData.h"
#include "data/StageGiftTable.h"
#include "data/StoryTable.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "home/GatyaHistory.h"
#include "home/HomeFooterPanel.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeUIMaster.h"
#include "home/PartyPanel.h"
#include "home/PienTalkPanel.h"

eng::Ref<HomeMaster> HomeMaster::s_HomeMaster;

HomeMaster::HomeMaster() : eng::Node("HomeMaster") {
    // A controller whose scene has closed reads as gone, so each entry installs its own.
    if (s_HomeMaster && !s_HomeMaster->IsDestroying()) return;
    // Registered before the tables load, so the controller can be found even when LoadTables
    // throws.
    s_HomeMaster = this;
    try {
        LoadTables();
    } catch (const std::exception& e) {
        // The tables after the faulty one stay unloaded and the record is not filled.
        eng::Log::Error(e.what());
        return;
    }
    SetLocalize();
    FirstInit();
}

HomeMaster::~HomeMaster() = default;

void HomeMaster::LoadTables() {
    // Each table is stored before its Load runs: if Load throws, that pointer is set while those
    // of the later tables stay null.
    characterTable = std::make_unique<CharacterTable>();
    characterTable->Load();
    for (const auto& row : characterTable->masters) row->DataInit();
    storyTable = std::make_unique<StoryTable>();
    storyTable->Load();
    stageGiftTable = std::make_unique<StageGiftTable>();
    stageGiftTable->Load();
    actionDiscTable = std::make_unique<ActionDiscTable>();
    actionDiscTable->Load();
}

void HomeMaster::SetLocalize() {
    if (!LanguageSystem::IsJapanese()) SetEnglishText();
}

void HomeMaster::SetEnglishText() {
    // The English columns overwrite the fields that readers use, so no reader has to check the
    // language. The rows must be loaded first.
    for (const auto& row : characterTable->masters) row->CharacterName = row->CharacterName_en;
    for (const auto& row : actionDiscTable->masters) row->Disc = row->Disc_en;
    for (const auto& row : storyTable->masters) row->Talk = row->Talk_en;
}

void HomeMaster::FirstInit() {
    SaveData& save = SaveData::Instance();
    if (save.firstDataInitBool) return;
    firstRunFilled_ = save.FillFirstRun(LanguageSystem::IsJapanese());
}

void HomeMaster::StoreFirstRun() {
    if (!firstRunFilled_) return;
    // Cleared before the save, so a second call writes nothing.
    firstRunFilled_ = false;
    SaveData::Instance().Save();
}

void HomeMaster::PressResetButton() {
    SaveData::Reset();
    // The next player starts without the last one's draws.
    GatyaHistory::Reset();
}

void HomeMaster::Start() {
    eng::App::Get().clock.targetFrameRate = kTargetFrameRate;
    if (characterTable) {
        for (const auto& row : characterTable->masters) row->StatusInit();
    }
    if (homeHeaderPanel) homeHeaderPanel->HeaderInit();
    if (homeFooterPanel) homeFooterPanel->FooterInit();
    if (partyPanel) partyPanel->PanelInit();
    ChooseBranch();
    if (checkTakeOvered) checkTakeOvered();
}

bool HomeMaster::StartsWithPrologue(const SaveData& save) { return !save.titleDouiBoolInt && !save.firstDataSendBool; }

std::vector<const eng::Node*> HomeMaster::OpensAtStart() const {
    std::vector<const eng::Node*> opens;
    if (partyPanel) opens.push_back(partyPanel.get());
    HomeUIMaster* overlays = homeUIMaster.get();
    // Must use the same conditions as the last branch of ChooseBranch, or the list would not match
    // what Start really opens.
    if (StartsWithPrologue(SaveData::Instance()) && overlays && overlays->pienTalkPanel) {
        opens.push_back(overlays->pienTalkPanel.get());
    }
    return opens;
}

void HomeMaster::ChooseBranch() {
    const SaveData& save = SaveData::Instance();
    HomeUIMaster* overlays = homeUIMaster.get();
    // Agreement is tested first, so it decides even when the first data was sent too.
    if (save.titleDouiBoolInt) {
        if (sendMyData) sendMyData();
    } else if (save.firstDataSendBool) {
        if (overlays) overlays->LoadTitle();
    } else if (overlays && overlays->pienTalkPanel) {
        // The hook is looked up when the talk ends, and the controller is tested then because it
        // may be gone by that time.
        overlays->pienTalkPanel->PanelInit(kPrologueStory, [self = eng::Ref<HomeMaster>(this)] {
            if (self && self->openNamePanel) self->openNamePanel();
        });
    }
}
