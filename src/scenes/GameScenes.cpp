/*
 * Gives each scene name its builder and sets up the services that scenes share. RegisterGameScenes
 * has to run before a scene is loaded by name; it also gives the battle results their way to show
 * an advert. The Load, Title and Home builders install sound, backend and adverts before they
 * build anything, so any of the three can be the first scene to run.
 */
#include "scenes/GameScenes.h"

#include "ads/AdvertManager.h"
#include "ads/HouseAdsNetwork.h"
#include "app/SoundManager.h"
#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "online/BackendMaster.h"
#include "scenes/ContactSheet.h"
#include "scenes/HomeBattleContext.h"
#include "scenes/HomeSceneBuilder.h"
#include "scenes/LoadMaster.h"
#include "scenes/StoreErrorPanel.h"
#include "scenes/TitleMaster.h"

namespace {

// A plain scene that shows the platform works: a panel, Japanese and English text.
void BuildPlatformCheck(eng::Node& scene) {
    // Uses only engine nodes and none of the game's services, so it can be drawn without
    // InstallServices.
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

// The advert network gets the same base address as the backend. AdvertManager::Install receives
// this function itself, not a finished network.
std::unique_ptr<AdsNetwork> MakeAdsNetwork() {
    return std::make_unique<HouseAdsNetwork>(BackendMaster::BaseAddress(), HouseAdsNetwork::SystemOpener());
}

// The process-wide services; the first scene that holds them keeps them.
void InstallServices(eng::Node& scene) {
    SoundManager::Install(scene);
    BackendMaster::Install(scene);
    AdvertManager::Install(scene, MakeAdsNetwork);
}

// The callback carries on the caller's flow, so it must not get lost. Without an AdvertManager it
// runs at once, as if an advert had just been closed; an empty one is skipped.
void ShowInterstitial(std::function<void()> afterClose) {
    if (eng::Ref<AdvertManager> adverts = AdvertManager::Instance()) {
        adverts->ShowInter(std::move(afterClose));
    } else if (afterClose) {
        afterClose();
    }
}

// Services first, so they are in place when LoadMaster builds its scene; the Title and Home
// builders keep the same order.
void BuildLoad(eng::Node& scene) {
    InstallServices(scene);
    LoadMaster::BuildScene(scene);
}

void BuildTitle(eng::Node& scene) {
    InstallServices(scene);
    TitleMaster::BuildScene(scene);
}

void BuildHome(eng::Node& scene) {
    InstallServices(scene);
    HomeSceneBuilder::Build(scene);
}

}  // namespace

void RegisterGameScenes(eng::App& app) {
    // The hook is set at registration, so it is there before a battle result can close. It sits on
    // the one shared counter and holds for later Home scenes too.
    HomeBattleContext::ResultAds().showInterstitial = ShowInterstitial;
    app.scenes->Register("PlatformCheck", BuildPlatformCheck);
    app.scenes->Register("CharacterSheet", ContactSheet::BuildCharacters);
    app.scenes->Register("EffectSheet", ContactSheet::BuildEffects);
    app.scenes->Register("Load", BuildLoad);
    app.scenes->Register("Title", BuildTitle);
    // Home is the one scene here registered with two more functions from its builder besides the
    // build step.
    app.scenes->Register("Home", BuildHome, HomeSceneBuilder::Show, HomeSceneBuilder::OpensFirst);
    app.scenes->Register(StoreErrorSceneName(), StoreErrorPanel::BuildScene);
}

// Has to match a name registered above, as does the store error's name; that one is used through
// its function in both places, so it cannot drift apart.
std::string FirstSceneName() { return "Load"; }

std::string StoreErrorSceneName() { return "StoreError"; }
