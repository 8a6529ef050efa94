#include "scenes/HomeSceneBuilder.h"

#include <cstdlib>
#include <functional>

#include "app/CotionPanel.h"
#include "app/HelpPanel.h"
#include "app/LoadingPanel.h"
#include "app/StableAspect.h"
#include "app/StoreFaultText.h"
#include "app/TextWindowPanel.h"
#include "app/TranditionPanel.h"
#include "app/Ui.h"
#include "battle/BattlePanel.h"
#include "data/LanguageSystem.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Text.h"
#include "home/CharacterDiscPanel.h"
#include "home/DebugPanel.h"
#include "home/GatyaPanel.h"
#include "home/HomeFooterPanel.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeItemPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/KisoPanel.h"
#include "home/MugenPanel.h"
#include "home/PartyPanel.h"
#include "home/PienTalkPanel.h"
#include "home/PresentPanel.h"
#include "home/ReviewPanel.h"
#include "home/ShopPanel.h"
#include "home/WorldMapPanel.h"
#include "online/BackendMaster.h"
#include "online/DataLoadPanel.h"
#include "online/NamePanel.h"
#include "online/SettingPanel.h"
#include "online/TakeOverPanel.h"
#include "scenes/HomeBattleContext.h"

namespace {

// The web side's screens among the overlays.
struct WebScreens {
    SettingPanel* settingPanel = nullptr;
    NamePanel* namePanel = nullptr;
    DataLoadPanel* dataLoadPanel = nullptr;
    TakeOverPanel* takeOverPanel = nullptr;
};

// Opens a screen while it lives.
template <class Screen>
std::function<void()> Opener(Screen* screen) {
    return [s = eng::Ref<Screen>(screen)] {
        if (s) s->PanelInit();
    };
}

void SendMyData() {
    if (BackendMaster* client = BackendMaster::s_BackEndMaster.get()) client->SendMyData(nullptr);
}

// The developer's controls are only shown when FUWARIN_DEVELOPER is set.
bool DeveloperMode() { return std::getenv("FUWARIN_DEVELOPER") != nullptr; }

void AddResetButton(HomeMaster* homeMaster, eng::Node* canvas) {
    eng::Ref<HomeMaster> master(homeMaster);
    auto* reset = ui::Button(
        canvas, "resetButton", "RESET", {220, 90}, {-480, -760},
        [master] {
            if (master) master->PressResetButton();
        },
        ui::ButtonStyle::Danger);
    ui::ButtonLabel(reset)->fontSize = ui::kSmallText;
    reset->SetActive(DeveloperMode());
    homeMaster->resetButton = reset;
}

// The item box, which the party screen's toolbar opens, and the present and review dialogs,
// which its opening asks; the review dialog lies below the present.
void AddItemBoxAndDialogs(HomeMaster* homeMaster, eng::Node* canvas, PartyPanel* partyPanel) {
    auto* itemPanel = canvas->Add<HomeItemPanel>();
    homeMaster->homeItemPanel = itemPanel;
    partyPanel->openItemBox = Opener(itemPanel);
    homeMaster->reviewPanel = canvas->Add<ReviewPanel>();
    homeMaster->presentPanel = canvas->Add<PresentPanel>();
}

// The developer's panel, with its button beside the reset control; the item box and the
// dialogs cover both.
void AddDebugPanel(HomeMaster* homeMaster, eng::Node* canvas) {
    auto* button =
        ui::Button(canvas, "debugButton", "DEBUG", {220, 90}, {-250, -760}, nullptr, ui::ButtonStyle::Accent);
    ui::ButtonLabel(button)->fontSize = ui::kSmallText;
    button->SetActive(DeveloperMode());
    homeMaster->debugButton = button;
    auto* panel = canvas->Add<DebugPanel>();
    panel->PanelInit();
    homeMaster->debugPanel = panel;
    button->AddListener([debug = eng::Ref<DebugPanel>(panel)] {
        if (debug) debug->OpenPanel();
    });
}

// The overlays and overlay-like screens, in drawing order: later ones cover earlier ones.
WebScreens AddOverlays(HomeUIMaster* overlays) {
    overlays->characterDiscPanel = overlays->Add<CharacterDiscPanel>();
    overlays->pienTalkPanel = overlays->Add<PienTalkPanel>();
    WebScreens web;
    web.settingPanel = overlays->Add<SettingPanel>();
    web.namePanel = overlays->Add<NamePanel>();
    web.dataLoadPanel = overlays->Add<DataLoadPanel>();
    web.takeOverPanel = overlays->Add<TakeOverPanel>();
    overlays->textWindowPanel = overlays->Add<TextWindowPanel>();
    overlays->cotionPanel = overlays->Add<CotionPanel>();
    overlays->loadingPanel = overlays->Add<LoadingPanel>();
    overlays->AddBlackPanel();
    overlays->tranditionPanel = overlays->Add<TranditionPanel>();
    overlays->Add<HelpPanel>();
    return web;
}

void WireFooter(HomeFooterPanel* footer, PartyPanel* partyPanel, WorldMapPanel* worldMapPanel) {
    footer->SetTab(HomeFooterPanel::kPartyTab, partyPanel, Opener(partyPanel));
    footer->SetTab(HomeFooterPanel::kWorldMapTab, worldMapPanel, Opener(worldMapPanel));
}

void WireBattle(HomeMaster* homeMaster, WorldMapPanel* worldMapPanel) {
    worldMapPanel->startBattle = [battle = homeMaster->battlePanel](int stage) {
        if (battle) battle->PanelInit(stage, BattleMode::MapStage);
    };
    homeMaster->mugenPanel->startBattle = [battle = homeMaster->battlePanel] {
        if (battle) battle->PanelInit(-1, BattleMode::Mugen);
    };
}

// The ranking as the web client has it; a request without a client fails at once.
void GetRankingData(const MugenPanel::RankingHandler& done) {
    BackendMaster* client = BackendMaster::s_BackEndMaster.get();
    if (!client) {
        done(BackendMaster::kFailed, {});
        return;
    }
    client->GetRankingData([done, owner = eng::Ref<BackendMaster>(client)](int n) {
        const bool got = n == BackendMaster::kDone && owner && owner->rankingList;
        done(n, got ? *owner->rankingList : std::vector<ServerRankingData>{});
    });
}

void WireWeb(HomeMaster* homeMaster, WorldMapPanel* worldMapPanel, const WebScreens& web) {
    web.namePanel->dataLoadPanel = web.dataLoadPanel;
    web.settingPanel->takeOverPanel = web.takeOverPanel;
    homeMaster->homeHeaderPanel->openSetting = Opener(web.settingPanel);
    homeMaster->sendMyData = SendMyData;
    homeMaster->openNamePanel = Opener(web.namePanel);
    homeMaster->checkTakeOvered = [takeOver = eng::Ref<TakeOverPanel>(web.takeOverPanel)] {
        if (takeOver) takeOver->CheckTakeOvered();
    };
    worldMapPanel->sendMyData = SendMyData;
    homeMaster->mugenPanel->getRankingData = GetRankingData;
}

// A level-up on the detail screen shows on the party screen's cards.
void WireCharacterDisc(CharacterDiscPanel* characterDiscPanel, PartyPanel* partyPanel) {
    characterDiscPanel->onLevelUp = [party = eng::Ref<PartyPanel>(partyPanel)] {
        if (party) party->PartyCharacterListUpdate();
    };
}

// A save that fails shows a caution over whatever screen is open; play goes on.
void WireSaveCaution(HomeUIMaster* overlays) {
    SaveData::onSaveFailed = [caution = overlays->cotionPanel](eng::Prefs::Fault fault) {
        if (!caution) return false;
        caution->PanelInit(StoreFaultText::SaveFailed(fault, LanguageSystem::IsJapanese()));
        return true;
    };
    // The first run's save happens before the caution is wired.
    SaveData::NoticeFailure();
}

// Basic training opens from the party screen; its close refreshes the deck slots, so the deck
// that goes into battle carries the new stats.
void WireKiso(PartyPanel* partyPanel, KisoPanel* kisoPanel) {
    partyPanel->openKisoPanel = Opener(kisoPanel);
    kisoPanel->onClose = [party = eng::Ref<PartyPanel>(partyPanel)] {
        if (party) party->DeckUpDate();
    };
}

}  // namespace

void HomeSceneBuilder::Build(eng::Node& scene) {
    auto* homeMaster = scene.Add<HomeMaster>();
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    canvas->Add<StableAspect>();
    ui::Background(canvas, "background", "Background/home");

    // The Home screens, in drawing order. Each tab screen is created here.
    auto* partyPanel = canvas->Add<PartyPanel>();
    homeMaster->partyPanel = partyPanel;
    auto* worldMapPanel = canvas->Add<WorldMapPanel>();
    homeMaster->worldMapPanel = worldMapPanel;
    auto* mugenPanel = canvas->Add<MugenPanel>();
    homeMaster->mugenPanel = mugenPanel;
    auto* shopPanel = canvas->Add<ShopPanel>();
    homeMaster->shopPanel = shopPanel;
    homeMaster->homeHeaderPanel = canvas->Add<HomeHeaderPanel>();
    auto* footer = canvas->Add<HomeFooterPanel>();
    homeMaster->homeFooterPanel = footer;
    WireFooter(footer, partyPanel, worldMapPanel);
    footer->SetTab(HomeFooterPanel::kMugenTab, mugenPanel, Opener(mugenPanel));
    footer->SetTab(HomeFooterPanel::kShopTab, shopPanel, Opener(shopPanel));
    // Basic training covers the footer too, so no tab can leave it open.
    WireKiso(partyPanel, canvas->Add<KisoPanel>());

    // The gacha's warp and result cover the header and footer; its pages keep to the strip
    // between them.
    auto* gatyaPanel = canvas->Add<GatyaPanel>();
    homeMaster->gatyaPanel = gatyaPanel;
    footer->SetTab(HomeFooterPanel::kGatyaTab, gatyaPanel, Opener(gatyaPanel));

    // The battle screen covers header and footer; it is created here.
    HomeBattleContext::Install(*homeMaster, *canvas);
    WireBattle(homeMaster, worldMapPanel);

    AddResetButton(homeMaster, canvas);
    AddDebugPanel(homeMaster, canvas);
    AddItemBoxAndDialogs(homeMaster, canvas, partyPanel);
    auto* overlays = canvas->Add<HomeUIMaster>();
    overlays->canvasRect = canvas;
    homeMaster->homeUIMaster = overlays;
    const WebScreens web = AddOverlays(overlays);
    WireWeb(homeMaster, worldMapPanel, web);
    WireCharacterDisc(overlays->characterDiscPanel.get(), partyPanel);
}

std::vector<const eng::Node*> HomeSceneBuilder::OpensFirst(const eng::Node& scene) {
    const auto* homeMaster = scene.FindAs<HomeMaster>("HomeMaster");
    return homeMaster ? homeMaster->OpensAtStart() : std::vector<const eng::Node*>{};
}

void HomeSceneBuilder::Show(eng::Node& scene) {
    auto* homeMaster = scene.FindAs<HomeMaster>("HomeMaster");
    if (!homeMaster) return;
    homeMaster->StoreFirstRun();
    WireSaveCaution(homeMaster->homeUIMaster.get());
    // The Home start runs once everything exists, before the first frame is drawn.
    homeMaster->RunStartOnce();
}
