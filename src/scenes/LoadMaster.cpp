/*
 * Shows a plain waiting picture while Home is prepared behind it, then switches scenes once the
 * wait has passed.
 */
#include "scenes/LoadMaster.h"

#include "app/StableAspect.h"
#include "app/Ui.h"
#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Text.h"

void LoadMaster::Start() {
    // Home is built while this screen waits, so the switch only shows it.
    eng::App::Get().scenes->Prepare("Home");
    StartRoutine(LoadHome());
}

eng::Routine LoadMaster::LoadHome() {
    // The wait suspends this routine and not the app, so the start-up screen stays up for 1.2
    // seconds.
    co_await eng::Wait(kWaitTime);
    eng::App::Get().scenes->LoadScene("Home");
}

void LoadMaster::BuildScene(eng::Node& scene) {
    scene.Add<LoadMaster>();
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    canvas->Add<StableAspect>();
    ui::Background(canvas, "background", "Background/home");
    auto* mascot = ui::Picture(canvas, "mascot", "CharacterImage/chara_000", {420, 420}, {0, -260}, ui::palette::kPink);
    // Without its sprite, the 420 by 420 picture is rounded by 210, half its side, which makes it
    // a disc.
    if (!mascot->sprite) ui::MakeRounded(mascot, 210);
    ui::Label(canvas, "studioText", "Fuwarin Studio", {1000, 120}, {0, 80}, ui::kHeadingText, ui::palette::kInkSoft);
    ui::Label(canvas, "loadingText", "Now Loading…", {1000, 100}, {0, 860}, ui::kBodyText, ui::palette::kInkSoft);
}
