/*
 * Builds the Title scene and decides where its start button leads. BuildScene lays down the
 * background, the drifting wall, the logo, the button and the panels in drawing order, and hands
 * the controller the two nodes it works on later. Start then fills the version line and begins the
 * music, and a press on the button goes to Home or to the agreement panel, depending on the saved
 * record.
 */
#include "scenes/TitleMaster.h"

#include "app/HelpPanel.h"
#include "app/LoopCharacterManager.h"
#include "app/SoundManager.h"
#include "app/StableAspect.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/DouiPanel.h"

namespace {

constexpr float kCell = 200;
constexpr int kColumns = 7;
constexpr float kDriftSeconds = 300;

// The drifting wall of characters behind the title.
void AddCharacterWall(eng::Node* canvas) {
    auto* wall = canvas->Add<eng::Node>("characterWall");
    wall->size = ui::kScreen;
    wall->clip = true;
    wall->alpha = 0.16f;
    auto* mover = wall->Add<eng::Node>("mover");
    auto* grid = mover->Add<eng::GridLayout>("contentParent");
    grid->cellSize = {kCell, kCell};
    grid->constraintCount = kColumns;
    grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
    grid->size = {kCell * kColumns, 0};
    grid->pivot = {0.5f, 0};
    // With its pivot on the top edge, the grid starts at the top of the screen and grows downwards
    // as rows are added.
    grid->position = {0, -ui::kScreen.y / 2};
    auto* manager = wall->Add<LoopCharacterManager>();
    auto* image = manager->Add<eng::Image>("imageTemplate");
    image->size = {kCell - 24, kCell - 24};
    image->preserveAspect = true;
    // The template is a pattern for the manager's copies, so it stays hidden itself.
    image->SetActive(false);
    manager->contentParent = grid;
    manager->imageTemplate = image;
    // Half the wall's height drifts past, slowly, again and again.
    const float rows = (LoopCharacterManager::kCopies + kColumns - 1) / kColumns;
    // The animator moves the mover and not the grid, so the track can start from 0 and leave the
    // grid's own offset alone. For example, 15 copies in 7 columns give 21 / 7 = 3 rows, and the
    // mover travels 3 * 200 / 2 = 300 units up in 300 seconds. The jump back to 0 goes unseen as
    // long as the wall's lower half repeats its upper half.
    auto* animator = mover->Add<eng::Animator>();
    eng::AnimationClip clip{"drift", kDriftSeconds, true, true, {}, {}, ""};
    clip.tracks.push_back({eng::Track::Property::PositionY, {{0, 0}, {kDriftSeconds, -rows * kCell / 2}}});
    animator->AddClip(clip);
    animator->Play("drift");
}

void AddLogo(eng::Node* canvas) {
    auto* logo = ui::Picture(canvas, "logo", ui::Tr("UI/title_logo", "UI/title_logo_en"), {1100, 700}, {0, -480});
    if (logo->sprite) return;
    // Without the logo picture, the node is made clear and serves as the parent of two outlined
    // text lines.
    logo->color = eng::Color::Clear();
    auto* line1 =
        ui::Label(logo, "logoLine1", ui::Tr("ふわりん", "Fuwarin"), {1100, 260}, {0, -110}, 200, ui::palette::kPink);
    line1->outline = 14;
    auto* line2 =
        ui::Label(logo, "logoLine2", ui::Tr("ディフェンス", "Defense"), {1100, 200}, {0, 110}, 150, ui::palette::kSky);
    line2->outline = 12;
}

}  // namespace

void TitleMaster::Start() {
    if (versionText) versionText->text = "Ver." + eng::App::Get().system.Version();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kTitleMusic);
}

void TitleMaster::PressStartButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    // Zero means the terms are not accepted yet, so the press opens the agreement panel below and
    // Home stays closed.
    if (SaveData::Instance().titleDouiBoolInt) {
        eng::App::Get().scenes->LoadScene("Home");
        return;
    }
    OpenDoiuPanel();
}

void TitleMaster::OpenDoiuPanel() { ui::SetActive(douiPanel.get(), true); }

void TitleMaster::BuildScene(eng::Node& scene) {
    auto* title = scene.Add<TitleMaster>();
    auto* canvas = scene.Add<eng::Canvas>("Canvas");
    canvas->Add<StableAspect>();
    ui::Background(canvas, "background", "Background/title");
    AddCharacterWall(canvas);
    AddLogo(canvas);
    auto* start = ui::Button(canvas, "startButton", ui::Tr("タップしてスタート", "Tap to start"), {760, 170}, {0, 420},
                             [master = eng::Ref<TitleMaster>(title)] {
                                 if (master) master->PressStartButton();
                             });
    start->BindKey(eng::Key::Enter);
    title->versionText =
        ui::Label(canvas, "versionText", "", {600, 80}, {0, 980}, ui::kSmallText, ui::palette::kInkSoft);
    // Added after the button, so the agreement panel is drawn over it.
    title->douiPanel = canvas->Add<DouiPanel>();
    canvas->Add<HelpPanel>();
}
