/*
 * Turns a fault of the preferences store into a dialog and leads back into the game once the store
 * opens. PanelInit reads the fault and Show turns it into text and buttons. Retry and Start over
 * both end in ReopenPrefs: on success Continue loads the first scene, on failure PanelInit shows
 * the fault the new attempt left.
 */
#include "scenes/StoreErrorPanel.h"

#include "app/StableAspect.h"
#include "app/StoreFaultText.h"
#include "app/Ui.h"
#include "data/LanguageSystem.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "scenes/GameScenes.h"

StoreErrorPanel::StoreErrorPanel() : eng::Node("StoreErrorPanel") {
    ui::Cover(this, "cover", ui::palette::kShade);
    auto* box = ui::DialogBox(this, "box", {1080, 1100}, ui::Tr("エラー", "Error"));
    messageText = ui::Paragraph(box, "messageText", "", {960, 560}, {0, -130});
    eng::Ref<StoreErrorPanel> self(this);
    retryButton = ui::Button(box, "retryButton", ui::Tr("もう一度", "Retry"), {440, 140}, {-240, 250}, [self] {
        if (self) self->PressRetryButton();
    });
    quitButton = ui::Button(
        box, "quitButton", ui::Tr("終了", "Quit"), {440, 140}, {240, 250},
        [self] {
            if (self) self->PressQuitButton();
        },
        ui::ButtonStyle::Secondary);
    startOverButton = ui::Button(
        box, "startOverButton", ui::Tr("はじめからにする", "Start over"), {920, 130}, {0, 420},
        [self] {
            if (self) self->PressStartOverButton();
        },
        ui::ButtonStyle::Danger);
}

void StoreErrorPanel::PanelInit() {
    // App must hold a store object here even when its file failed to open, also after ReopenPrefs
    // has returned false.
    const eng::Prefs& store = *eng::App::Get().prefs;
    Show(store.Path(), store.GetFault());
}

void StoreErrorPanel::Show(const std::string& file, eng::Prefs::Fault fault) {
    const bool japanese = LanguageSystem::IsJapanese();
    std::string message = StoreFaultText::CannotOpen(file, fault, japanese);
    // The extra sentence and the Start over button hang on the same test, so the player reads what
    // happens to the file whenever starting over is offered.
    if (eng::Prefs::IsDamage(fault)) {
        message += japanese ? "\nはじめからにすると、このファイルは名前を変えて残します。"
                            : "\nStarting over keeps this file aside under a new name.";
    }
    if (messageText) messageText->text = message;
    ui::SetActive(startOverButton.get(), eng::Prefs::IsDamage(fault));
    SetActive(true);
}

void StoreErrorPanel::PressRetryButton() {
    if (eng::App::Get().ReopenPrefs()) {
        Continue();
        return;
    }
    PanelInit();
}

void StoreErrorPanel::PressQuitButton() { eng::App::Get().Quit(); }

void StoreErrorPanel::PressStartOverButton() {
    eng::App& app = eng::App::Get();
    // Copied first, because the store that knows the path is destroyed next.
    const std::string path = app.prefs->Path();
    // The store lets go of the file before it moves.
    app.prefs.reset();
    std::string error;
    const std::optional<std::string> aside = eng::Prefs::PutAside(path, error);
    if (aside) {
        eng::Log::Warning("the damaged preferences file is kept as " + *aside);
    } else {
        eng::Log::Error(error);
    }
    // Tried even when the file could not be put aside: the store was let go above, and PanelInit
    // needs one to read the fault from.
    if (app.ReopenPrefs()) {
        Continue();
        return;
    }
    PanelInit();
}

void StoreErrorPanel::Continue() { eng::App::Get().scenes->LoadScene(FirstSceneName()); }

void StoreErrorPanel::BuildScene(eng::Node& scene) {
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    canvas->Add<StableAspect>();
    ui::Background(canvas, "background", "Background/title");
    canvas->Add<StoreErrorPanel>()->PanelInit();
}
