/*
 * Offers a one-time crystal gift once the first map is cleared far enough. PanelInit decides
 * whether the dialog shows, stays hidden or removes itself because the gift was already received.
 * The receive button leads to SelfClose, which books the gift in the save data and removes the
 * dialog.
 */
#include "home/PresentPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/PriceMath.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"

namespace {
constexpr eng::Vec2 kBoxSize{980, 1160};

bool Due(const SaveData& save) {
    // The list may be empty and its first entry may hold no value; in both cases no present is
    // due.
    const auto& firstMap = save.mapSaveDataList.empty() ? std::nullopt : save.mapSaveDataList.front();
    return firstMap && firstMap->clearStageNumber >= PresentPanel::kPresentStage;
}
}  // namespace

PresentPanel::PresentPanel() : eng::Node("PresentPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("プレゼント", "A Present"));
    ui::Picture(box, "presentImage", "UI/icon_present", {280, 280}, {0, -300}, ui::palette::kSky);
    ui::Label(box, "messageText", ui::Tr("ステージ10クリアおめでとう！", "You cleared stage 10!"),
              {kBoxSize.x - 100, 80}, {0, -110}, ui::kHeadingText, ui::palette::kInk)
        ->shrinkToFit = true;
    ui::Label(box, "giftText", ui::Tr("お祝いにクリスタルをどうぞ", "Here are some crystals to celebrate"),
              {kBoxSize.x - 100, 70}, {0, -20}, ui::kBodyText, ui::palette::kInkSoft)
        ->shrinkToFit = true;
    auto* plate = ui::Rect(box, "crystalPlate", {520, 150}, {0, 130}, ui::palette::kPanelSoft);
    ui::MakeRounded(plate, ui::kButtonRadius);
    ui::Picture(plate, "crystalImage", "UI/icon_crystal", {110, 110}, {-150, 0}, ui::palette::kSky);
    ui::Label(plate, "amountText", "×" + ui::GroupDigits(kPresentCrystal), {320, 120}, {60, 0}, ui::kTitleText,
              ui::palette::kInk);
    receiveButton = ui::Button(box, "receiveButton", ui::Tr("受け取る", "Receive"), {520, 150},
                               {0, kBoxSize.y / 2 - 150}, [this] { SelfClose(); });
    receiveButton->BindKey(eng::Key::Enter);
    SetActive(false);
}

void PresentPanel::PanelInit() {
    const SaveData& save = SaveData::Instance();
    if (save.isGetPresent10) {
        // Received: later openings of the party screen find no dialog to ask.
        Destroy();
        return;
    }
    // Before the stage is reached the dialog stays hidden but is not removed, so a later call can
    // still show it.
    if (Due(save)) SetActive(true);
}

int PresentPanel::CrystalAfterPresent(int crystal) { return PriceMath::Add(crystal, kPresentCrystal); }

void PresentPanel::SelfClose() {
    SaveData& save = SaveData::Instance();
    // The crystals and the flag go into the same Save(), so the gift is not stored without the
    // mark that stops it from being offered again.
    save.crystal = CrystalAfterPresent(save.crystal);
    save.isGetPresent10 = true;
    save.Save();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(4);
    if (HomeMaster* home = HomeMaster::s_HomeMaster.get(); home && home->homeHeaderPanel) {
        // Comes after the crystals were added, so the header is refreshed from the new amount.
        home->homeHeaderPanel->HeaderInit();
    }
    SetActive(false);
    Destroy();
}
