/*
 * Asks whether to unlock a deck slot for gold and carries out the purchase. PanelInit picks the
 * slot, shows its price and enables the buy button only if the gold suffices; PressBuyButton then
 * relies on that choice, kept in rockNumber. Cancelling closes the panel and leaves the save data
 * as it was.
 */
#include "home/OpenRockPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"

OpenRockPanel::OpenRockPanel() : eng::Node("OpenRockPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::Panel(this, "box", {960, 860}, {});
    deckNumberText = ui::Label(box, "deckNumberText", "", {800, 110}, {0, -320}, ui::kHeadingText);
    ui::Label(box, "questionText", ui::Tr("このスロットを開放しますか？", "Unlock this slot?"), {860, 90}, {0, -200},
              ui::kBodyText, ui::palette::kInkSoft);
    auto* price = ui::Rect(box, "pricePlate", {560, 140}, {0, -60}, ui::palette::kPanelSoft);
    ui::MakeRounded(price, ui::kButtonRadius);
    auto* coin = price->Add<eng::Image>("goldIcon");
    coin->size = {96, 96};
    coin->position = {-190, 0};
    goldIcon_ = coin;
    valueText = ui::Label(price, "valueText", "", {360, 120}, {50, 0}, ui::kTitleText);
    cotionText = ui::Label(box, "cotionText", ui::Tr("ゴールドが足りません", "Not enough gold"), {860, 80}, {0, 60},
                           ui::kBodyText, ui::palette::kDanger);
    buyButton =
        ui::Button(box, "buyButton", ui::Tr("開放する", "Unlock"), {500, 140}, {0, 200}, [this] { PressBuyButton(); });
    buyButton->BindKey(eng::Key::Enter);
    auto* cancel = ui::Button(
        box, "cancelButton", ui::Tr("やめる", "Cancel"), {360, 110}, {0, 340}, [this] { SelfClose(); },
        ui::ButtonStyle::Neutral);
    cancel->BindKey(eng::Key::Escape);
    SetActive(false);
}

void OpenRockPanel::PanelInit(int rockNum) {
    // Only indices of the price list, 0 to 9, are accepted; any other leaves the panel and
    // rockNumber as they were.
    if (rockNum < 0 || rockNum >= static_cast<int>(ROCK_VALUE_LIST.size())) return;
    rockNumber = rockNum;
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeUIMaster) {
        goldIcon_->SetSprite(HomeMaster::s_HomeMaster->homeUIMaster->GetCurrencySprite(0));
    }
    // Slots count from 0 in the data and from 1 on screen, so index 6 reads as slot 7.
    deckNumberText->text = std::to_string(rockNum + 1) + ui::Tr("番スロット", "'s slot");
    const int price = ROCK_VALUE_LIST[rockNum];
    valueText->text = std::to_string(price);
    // Gold equal to the price is enough: index 6 costs 500, so 500 gold enables the button and 499
    // shows the notice instead.
    const bool affordable = SaveData::Instance().gold >= price;
    buyButton->interactable = affordable;
    cotionText->SetActive(!affordable);
    SetActive(true);
}

void OpenRockPanel::PressBuyButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(4);
    SaveData& save = SaveData::Instance();
    // Done before the payment, because at() throws on a bad index and the gold is then still
    // untouched.
    save.deckRockList.at(rockNumber) = true;
    // The price is not compared again here; PanelInit must have run for this slot with the current
    // gold.
    save.gold -= ROCK_VALUE_LIST[rockNumber];
    // Listeners see the slot open and the gold already reduced, and whatever they change in the
    // record is included in the save that follows.
    if (onBought) onBought();
    save.Save();
    SetActive(false);
}

void OpenRockPanel::SelfClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(1);
    SetActive(false);
}
