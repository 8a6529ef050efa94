#include "scenes/GameScenes.h"

#include <cstdlib>

#include "app/CotionPanel.h"
#include "app/LoadingPanel.h"
#include "app/SoundManager.h"
#include "app/StableAspect.h"
#include "app/TextWindowPanel.h"
#include "app/TranditionPanel.h"
#include "app/Ui.h"
#include "battle/HomeBattleContext.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/CharacterDiscPanel.h"
#include "home/HomeFooterPanel.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/PartyPanel.h"
#include "home/PienTalkPanel.h"
#include "home/WorldMapPanel.h"
#include "online/BackendMaster.h"
#include "online/DataLoadPanel.h"
#include "online/NamePanel.h"
#include "online/SettingPanel.h"
#include "online/TakeOverPanel.h"
#include "scenes/ContactSheet.h"
#include "scenes/LoadMaster.h"
#include "scenes/TitleMaster.h"

namespace {

// A plain scene that shows the platform works: a panel, Japanese and English text.
void BuildPlatformCheck(eng::Node& scene) {
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    auto* back = canvas->Add<eng::Image>("Background");
    back->size = {1242, 2208};
    back->drawWhenEmpty = true;
    back->color = eng::Color::Rgb(0xfff4e0);
    auto* title = canvas->Add<eng::Text>("Title");
    title->size = {1100, 200};
    title->position = {0, -300};
    title->fontSize = 110;
    title->text = "ふわりんディフェンス";
    title->color = eng::Color::Rgb(0xe0607e);
    auto* subtitle = canvas->Add<eng::Text>("Subtitle");
    subtitle->size = {1100, 160};
    subtitle->position = {0, -100};
    subtitle->fontSize = 80;
    subtitle->text = "Fuwarin Defense";
    subtitle->color = eng::Color::Rgb(0x5a4a6a);
}

// The process-wide services; the first scene that holds them keeps them.
void InstallServices(eng::Node& scene) {
    SoundManager::Install(scene);
    BackendMaster::Install(scene);
}

void BuildLoad(eng::Node& scene) {
    InstallServices(scene);
    LoadMaster::BuildScene(scene);
}

void BuildTitle(eng::Node& scene) {
    InstallServices(scene);
    TitleMaster::BuildScene(scene);
}

// The developer's reset control: only shown when FUWARIN_DEVELOPER is set.
void AddResetButton(HomeMaster* homeMaster, eng::Node* canvas) {
    eng::Ref<HomeMaster> master(homeMaster);
    auto* reset = ui::Button(
        canvas, "resetButton", "RESET", {220, 90}, {-480, -760},
        [master] {
            if (master) master->PressResetButton();
        },
        ui::ButtonStyle::Danger);
    ui::ButtonLabel(reset)->fontSize = ui::kSmallText;
    reset->SetActive(std::getenv("FUWARIN_DEVELOPER") != nullptr);
    homeMaster->resetButton = reset;
}

// The overlays and overlay-like screens, in drawing order: later ones cover earlier ones.
void AddOverlays(HomeUIMaster* overlays) {
    overlays->characterDiscPanel = overlays->Add<CharacterDiscPanel>();
    overlays->pienTalkPanel = overlays->Add<PienTalkPanel>();
    overlays->settingPanel = overlays->Add<SettingPanel>();
    overlays->namePanel = overlays->Add<NamePanel>();
    overlays->dataLoadPanel = overlays->Add<DataLoadPanel>();
    overlays->takeOverPanel = overlays->Add<TakeOverPanel>();
    overlays->textWindowPanel = overlays->Add<TextWindowPanel>();
    overlays->cotionPanel = overlays->Add<CotionPanel>();
    overlays->loadingPanel = overlays->Add<LoadingPanel>();
    overlays->AddBlackPanel();
    overlays->tranditionPanel = overlays->Add<TranditionPanel>();
}

void BuildHome(eng::Node& scene) {
    InstallServices(scene);
    auto* homeMaster = scene.Add<HomeMaster>();
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    canvas->Add<StableAspect>();
    ui::Background(canvas, "background", "Background/home");

    // The Home screens, in drawing order. Each tab screen is created here.
    auto* partyPanel = canvas->Add<PartyPanel>();
    homeMaster->partyPanel = partyPanel;
    auto* worldMapPanel = canvas->Add<WorldMapPanel>();
    homeMaster->worldMapPanel = worldMapPanel;

    homeMaster->homeHeaderPanel = canvas->Add<HomeHeaderPanel>();
    auto* footer = canvas->Add<HomeFooterPanel>();
    homeMaster->homeFooterPanel = footer;
    footer->SetTab(HomeFooterPanel::kPartyTab, partyPanel, [p = eng::Ref<PartyPanel>(partyPanel)] {
        if (p) p->PanelInit();
    });
    footer->SetTab(HomeFooterPanel::kWorldMapTab, worldMapPanel, [w = eng::Ref<WorldMapPanel>(worldMapPanel)] {
        if (w) w->PanelInit();
    });

    // The battle screen covers header and footer; it is created here.
    HomeBattleContext::Install(*homeMaster, *canvas);

    AddResetButton(homeMaster, canvas);
    auto* overlays = canvas->Add<HomeUIMaster>();
    overlays->canvasRect = canvas;
    homeMaster->homeUIMaster = overlays;
    AddOverlays(overlays);

    // The Home start runs once everything exists, before the first frame is drawn.
    homeMaster->RunStartOnce();
}

}  // namespace

void RegisterGameScenes(eng::App& app) {
    app.scenes->Register("PlatformCheck", BuildPlatformCheck);
    app.scenes->Register("CharacterSheet", ContactSheet::BuildCharacters);
    app.scenes->Register("EffectSheet", ContactSheet::BuildEffects);
    app.scenes->Register("Load", BuildLoad);
    app.scenes->Register("Title", BuildTitle);
    app.scenes->Register("Home", BuildHome);
}

std::string FirstSceneName() { return "Load"; }
