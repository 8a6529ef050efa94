/*
 * Asks the player to confirm one crystal shop offer and carries out the purchase. The panel is
 * built once and hidden; BuyGoldInit or BuyExpmeetInit goes through Fill, which stores the offer
 * and its kind, writes the texts and lets CommonInit show the box. PressBuyButton later spends
 * against that stored copy, so Fill must have run first. Buying and cancelling both end by hiding
 * the panel.
 */
#include "home/BuyConfirmPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeHeaderPanel.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"
#include "home/ShopPrice.h"

namespace {
constexpr eng::Vec2 kBoxSize{980, 1160};
// Positions count from the box's centre, so the top edge is at -580, and kTop + 930 puts the buy
// button's centre at 350.
constexpr float kTop = -kBoxSize.y / 2;

SoundManager* Sound() { return SoundManager::Instance(); }
}  // namespace

BuyConfirmPanel::BuyConfirmPanel() : eng::Node("BuyConfirmPanel") {
    ui::Cover(this, "cover");
    auto* box = ui::DialogBox(this, "box", kBoxSize, ui::Tr("購入確認", "Purchase"));
    auto* halo = ui::Rect(box, "buyImageBack", {300, 300}, {0, kTop + 300}, ui::palette::kPanelSoft);
    // A radius of half the 300 side turns the square into a circle.
    ui::MakeRounded(halo, 150);
    auto* picture = box->Add<eng::Image>("buyImage");
    picture->size = {220, 220};
    picture->position = halo->position;
    picture->preserveAspect = true;
    buyImage = picture;
    discText = ui::Label(box, "discText", "", {880, 100}, {0, kTop + 520}, ui::kHeadingText);
    discText->shrinkToFit = true;
    auto* price = ui::Rect(box, "pricePlate", {560, 140}, {0, kTop + 670}, ui::palette::kPanelSoft);
    ui::MakeRounded(price, ui::kButtonRadius);
    ui::Picture(price, "crystalIcon", "UI/icon_crystal", {96, 96}, {-190, 0}, ui::palette::kSky);
    valueText = ui::Label(price, "valueText", "", {360, 120}, {50, 0}, ui::kTitleText);
    enableText = ui::Label(box, "enableText", "", {880, 80}, {0, kTop + 790}, ui::kBodyText, ui::palette::kDanger);
    buyButton = ui::Button(box, "buyButton", ui::Tr("購入する", "Buy"), {500, 140}, {0, kTop + 930},
                           [this] { PressBuyButton(); });
    buyButton->BindKey(eng::Key::Enter);
    auto* cancel = ui::Button(
        box, "cancelButton", ui::Tr("やめる", "Cancel"), {360, 110}, {0, kTop + 1070}, [this] { SelfClose(); },
        ui::ButtonStyle::Neutral);
    cancel->BindKey(eng::Key::Escape);
    SetActive(false);
}

std::string BuyConfirmPanel::GoldDisc(int amount) {
    const std::string n = std::to_string(amount);
    return ui::IsJapanese() ? n + "ゴールドを購入します。" : "Buy " + n + " Gold";
}

std::string BuyConfirmPanel::ExpmeetDisc(int amount) {
    const std::string n = std::to_string(amount);
    return ui::IsJapanese() ? n + "経験値を獲得します。" : "Earn experience points " + n + ".";
}

void BuyConfirmPanel::ShowCurrency(int currencyNum, const std::string& fallback) {
    const HomeUIMaster* overlays = HomeMaster::s_HomeMaster ? HomeMaster::s_HomeMaster->homeUIMaster.get() : nullptr;
    // The fallback path serves three cases: no HomeMaster, no homeUIMaster in it, or no sprite for
    // this currency.
    if (auto sprite = overlays ? overlays->GetCurrencySprite(currencyNum) : nullptr) {
        buyImage->SetSprite(std::move(sprite));
        buyImage->color = eng::Color::White();
    } else {
        ui::SetPicture(buyImage.get(), fallback);
    }
}

void BuyConfirmPanel::BuyGoldInit(const CrystalShopSet& offer) { Fill(offer, true); }

void BuyConfirmPanel::BuyExpmeetInit(const CrystalShopSet& offer) { Fill(offer, false); }

void BuyConfirmPanel::Fill(const CrystalShopSet& offer, bool gold) {
    isGold = gold;
    if (gold) {
        ShowCurrency(HomeUIMaster::kGold, "UI/icon_gold");
    } else {
        ShowCurrency(HomeUIMaster::kExpMeet, "UI/icon_expmeet");
    }
    // Copied before CommonInit, which judges the price from css and not from the argument.
    css = offer;
    valueText->text = std::to_string(css.value);
    discText->text = gold ? GoldDisc(css.amount) : ExpmeetDisc(css.amount);
    CommonInit();
}

void BuyConfirmPanel::CommonInit() {
    // Judged once each time the panel is shown; the button and the warning follow the same result,
    // so they cannot disagree.
    const bool affordable = ShopPrice::CanBuy(SaveData::Instance().crystal, css);
    buyButton->interactable = affordable;
    enableText->text = affordable ? "" : ui::Tr("クリスタルが足りません。", "Not enough crystals.");
    SetActive(true);
}

void BuyConfirmPanel::PressBuyButton() {
    SaveData& save = SaveData::Instance();
    // The button is off while the crystals fall short; a call from elsewhere is refused too.
    if (!ShopPrice::CanBuy(save.crystal, css)) return;
    // Played after the check, so a refused press makes no sound.
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(4);
    // Buy changes the save in place, so it comes before both the write and HeaderInit, which then
    // work with the new amounts.
    ShopPrice::Buy(save, css, isGold);
    save.Save();
    if (HomeMaster::s_HomeMaster && HomeMaster::s_HomeMaster->homeHeaderPanel) {
        HomeMaster::s_HomeMaster->homeHeaderPanel->HeaderInit();
    }
    SetActive(false);
}

void BuyConfirmPanel::SelfClose() {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(1);
    // The stored offer stays in css until the next Fill replaces it.
    SetActive(false);
}
