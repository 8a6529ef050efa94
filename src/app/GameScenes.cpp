/*
 * Registers the scene builder under a name and tells which scene comes first. The two strings must
 * stay equal, or the first scene would name one that was not registered here.
 */
#include "app/GameScenes.h"

#include "engine/App.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
// A plain scene that shows the platform works: a panel, Japanese and English text.
void BuildPlatformCheck(eng::Node& scene) {
    auto* canvas = scene.Add<eng::Node>("Canvas");
    eng::Vec2 screen = eng::App::Get().system.ScreenSize();
    // Only the width sets the scale: a screen 621 pixels wide gives 0.5, and the canvas is then
    // 1104 pixels high whatever the screen's height.
    float layoutScale = screen.x / 1242.0f;
    canvas->scale = {layoutScale, layoutScale};
    canvas->position = screen * 0.5f;
    canvas->size = {1242, 2208};
    auto* back = canvas->Add<eng::Image>("Background");
    back->size = {1242, 2208};
    // The image has no sprite, so this lets its plain colour be drawn.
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
}  // namespace

void RegisterGameScenes(eng::App& app) { app.scenes->Register("PlatformCheck", BuildPlatformCheck); }

std::string FirstSceneName() { return "PlatformCheck"; }
