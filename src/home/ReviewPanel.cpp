/*
 * Asks the player once to rate the game. The panel is built hidden, and PanelInit decides what
 * becomes of it: destroyed if the request was shown before, left hidden if it is not due, or shown
 * with the flag saved at once. Either button then hides and destroys it.
 */
#include "home/ReviewPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/GameSettings.h"
#include "data/SaveData.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {
constexpr eng::Vec2 kBoxSize{980, 1120};
constexpr int kStars = 5;

// The size test must come first, since index 2 needs at least three entries in the list. A null
// map counts as not due; 9 cleared stages are too few, 10 are enough.
bool Due(const SaveData& save) {
    const auto& maps = save.mapSaveDataList;
    if (static_cast<int>(maps.size()) <= ReviewPanel::kReviewMap) return false;
    const auto& map = maps[ReviewPanel::kReviewMap];
    return map && map->clearStageNumber >= ReviewPanel::kReviewStage;
}
}  // namespace

ReviewPanel::ReviewPanel()
    : eng::Node("ReviewPanel"), openUrl([](const std::string& url) { return eng::App::Get().system.OpenUrl(url); }) {
    ui::Cover(this, "cover");
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("レビューのお願い", "Enjoying the Game?"));
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on the middle star: x runs -300, -150, 0, 150, 300. The odd stars sit 30
        // lower, which gives the row its zigzag.
        const float x = (i - (kStars - 1) / 2.0f) * 150;
        ui::Picture(box, "starImage" + std::to_string(i), "UI/icon_star", {130, 130}, {x, -300 + (i % 2) * 30.0f},
                    ui::palette::kLemon);
    }
    ui::Paragraph(box, "messageText",
                  ui::Tr("いつも遊んでくれてありがとう！\nよかったらストアでレビューを書いてくれるとうれしいな。",
                         "Thank you for playing!\nWould you rate the game in the store? It helps us a lot."),
                  {kBoxSize.x - 140, 260}, {0, -50}, ui::kBodyText, ui::palette::kInk);
    auto* review = ui::Button(box, "reviewButton", ui::Tr("レビューする", "Rate it"), {560, 150}, {0, 220},
                              [this] { OpenStoreUrl(); });
    review->BindKey(eng::Key::Enter);
    auto* close = ui::Button(
        box, "closeButton", ui::Tr("あとで", "Not now"), {400, 120}, {0, 390}, [this] { SelfClose(); },
        ui::ButtonStyle::Neutral);
    close->BindKey(eng::Key::Escape);
    SetActive(false);
}

void ReviewPanel::PanelInit() {
    SaveData& save = SaveData::Instance();
    // isReviewed means that the request has been shown, not that a review was written.
    if (save.isReviewed) {
        Destroy();
        return;
    }
    // The panel stays hidden but alive here, so a later call can test again.
    if (!Due(save)) return;
    SetActive(true);
    save.isReviewed = true;
    save.Save();
}

void ReviewPanel::OpenStoreUrl() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    // The result is not used: the dialog goes whether or not the address opened.
    if (openUrl) openUrl(GameSettings::Load().reviewAddress);
    SetActive(false);
    Destroy();
}

void ReviewPanel::SelfClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    SetActive(false);
    Destroy();
}
