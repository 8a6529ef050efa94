/*
 * Runs the shop screen from its own copies of the two offer lists. The constructor builds one card
 * for each offer, up to the limit, and PanelInit, which has to run at each opening, prices the
 * experience offers at the current rank before it fills the cards. A card and its offer share an
 * index, and a press carries that index to BuyGold or BuyExpmeet, which look the offer up and hand
 * it to the confirm panel.
 */
#include "home/ShopPanel.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "data/LayoutData.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/BuyConfirmPanel.h"
#include "home/ShopContentText.h"
#include "home/ShopPrice.h"

namespace {
// The strip between the Home header and footer.
constexpr float kTop = -800;
// The positions below follow from one another, from the title down, so a change to one moves all
// that comes after it.
constexpr float kTitleY = kTop + 90;
constexpr eng::Vec2 kRowSize{1200, 700};
constexpr float kRowGap = 30;
// The centre of the gold row: -710 + 70 + 30 + 350 = -260, so the row spans -610 to 90. The
// experience row then lies at 470 and ends at 820.
constexpr float kGoldRowY = kTitleY + 70 + kRowGap + kRowSize.y / 2;
constexpr float kExpmeetRowY = kGoldRowY + kRowSize.y + kRowGap;
constexpr float kHeadingY = -kRowSize.y / 2 + 70;
// Measured from the row's centre: the heading lies at -280, the cards at -280 + 70 + 260 = 50.
// They span -210 to 310, inside the row's -350 to 350.
constexpr float kCardsY = kHeadingY + 70 + ShopContentText::kSize.y / 2;
constexpr float kCardGap = 20;

SoundManager* Sound() { return SoundManager::Instance(); }

CrystalShopSet OfferOf(const std::vector<CrystalShopSet>& list, int num) {
    // An index outside the list, negative ones included, gives a default set instead of a read
    // past the end.
    return num >= 0 && num < static_cast<int>(list.size()) ? list[num] : CrystalShopSet{};
}

// The offers grow from a small heap to a chest; a row longer than the art reuses the last one.
std::string OfferPicture(bool isGold, int num) {
    // Offers 0 to 3 have their own art; offer 5, say, uses number 3 again.
    return std::string(isGold ? "UI/shop_gold" : "UI/shop_expmeet") + std::to_string(std::min(num, 3));
}
}  // namespace

ShopPanel::ShopPanel() : eng::Node("ShopPanel") {
    const LayoutData& layout = LayoutData::Get();
    // These are copies, so the amounts PanelInit writes do not touch the shared layout data.
    // BuildCards reads them, so they must be filled before the rows are built.
    buyGoldList = layout.buyGoldList;
    buyExpmeetList = layout.buyExpmeetList;
    auto* bg = ui::ScreenPicture(this, "background", "Background/home", ui::palette::kBackground);
    bg->preserveAspect = false;
    auto* plate = ui::Panel(this, "titlePlate", {780, 140}, {0, kTitleY}, ui::palette::kPanel.WithAlpha(0.92f));
    ui::Label(plate, "titleText", ui::Tr("ショップ", "Shop"), {740, 120}, {}, ui::kHeadingText);
    BuildCards(BuildRow("goldRow", kGoldRowY, ui::Tr("ゴールド", "Gold"), "UI/icon_gold", true), true);
    eng::Node* expmeet = BuildRow("expMeetRow", kExpmeetRowY, ui::Tr("経験値", "Experience"), "UI/icon_expmeet", false);
    expRateText = ui::Label(expmeet, "expRateText", "", {520, 70}, {300, kHeadingY}, ui::kSmallText,
                            ui::palette::kInkSoft, eng::TextAlign::Right);
    BuildCards(expmeet, false);
    buyConfirmPanel = Add<BuyConfirmPanel>();
    SetActive(false);
}

eng::Node* ShopPanel::BuildRow(const std::string& name, float y, const std::string& title, const std::string& icon,
                               bool isGold) {
    auto* row = ui::Panel(this, name, kRowSize, {0, y}, ui::palette::kPanel.WithAlpha(0.94f));
    auto* chip = ui::Rect(row, "heading", {isGold ? 360.0f : 440.0f, 100}, {0, kHeadingY}, ui::palette::kLemon);
    // Keeps both headings' left edges at -560 although their widths differ: 360 wide gives a
    // centre of -380, 440 wide gives -340.
    chip->position.x = -kRowSize.x / 2 + 40 + chip->size.x / 2;
    ui::MakeRounded(chip, 50);
    ui::Picture(chip, "icon", icon, {80, 80}, {-chip->size.x / 2 + 60, 0});
    ui::Label(chip, "headingText", title, {chip->size.x - 130, 90}, {45, 0}, ui::kBodyText);
    return row;
}

void ShopPanel::BuildCards(eng::Node* row, bool isGold) {
    const std::vector<CrystalShopSet>& offers = isGold ? buyGoldList : buyExpmeetList;
    std::vector<eng::Ref<ShopContentText>>& cards = isGold ? goldContent : expMeetContent;
    // The cards can be fewer than the offers, but never more, so PanelInit can loop over the cards
    // and index the offers without a further check.
    const int count = std::min(static_cast<int>(offers.size()), LayoutData::MAX_SHOP_OFFERS);
    const float pitch = ShopContentText::kSize.x + kCardGap;
    for (int i = 0; i < count; ++i) {
        const std::string name = (isGold ? "goldContent" : "expMeetContent") + std::to_string(i);
        auto* card = row->Add<ShopContentText>(name, OfferPicture(isGold, i),
                                               isGold ? ui::Tr("ゴールド", "Gold") : ui::Tr("経験値", "EXP"));
        // Centres the cards at any count. The pitch is 272 + 20 = 292, so three cards lie at -292,
        // 0 and 292, and four at -438, -146, 146 and 438.
        card->position = {(i - (count - 1) / 2.0f) * pitch, kCardsY};
        // Holds the index rather than the offer, so a press finds the amount of the latest pricing
        // and not the one from when the card was built.
        card->onPress = [this, isGold, i] { isGold ? BuyGold(i) : BuyExpmeet(i); };
        cards.emplace_back(card);
    }
}

void ShopPanel::PanelInit() {
    if (SoundManager* sound = Sound()) sound->PlayBGM(0);
    const int rank = SaveData::Instance().userRank;
    // Must come before the cards are filled, which show these amounts and test them for sale. Each
    // amount is worked out from the price, not from the old amount, so opening the shop again does
    // not add up.
    for (CrystalShopSet& offer : buyExpmeetList) offer.amount = ShopPrice::ExpmeetAmount(offer.value, rank);
    for (int i = 0; i < static_cast<int>(goldContent.size()); ++i) {
        goldContent[i]->TextInit(buyGoldList[i]);
        // Only the offer itself is tested here; the player's crystals play no part in whether the
        // button can be pressed.
        goldContent[i]->buyButton->interactable = ShopPrice::IsOnSale(buyGoldList[i]);
    }
    for (int i = 0; i < static_cast<int>(expMeetContent.size()); ++i) {
        expMeetContent[i]->TextInit(buyExpmeetList[i]);
        expMeetContent[i]->buyButton->interactable = ShopPrice::IsOnSale(buyExpmeetList[i]);
    }
    // The rate is the amount for a price of 1, from the same rule as the offers, so the two agree:
    // rank 5 gives 2 + 30 = 32.
    const std::string perCrystal = std::to_string(ShopPrice::ExpmeetAmount(1, rank));
    expRateText->text = ui::Tr("1クリスタル = " + perCrystal + "経験値", "1 crystal = " + perCrystal + " EXP");
    // Closes a confirm dialog that may still be up from an earlier visit.
    buyConfirmPanel->SetActive(false);
    SetActive(true);
}

void ShopPanel::SelfClose() { SetActive(false); }

void ShopPanel::BuyGold(int buyNum) {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    // Nothing is paid yet: the confirm panel gets its own copy of the offer.
    buyConfirmPanel->BuyGoldInit(GetGoldSet(buyNum));
}

void ShopPanel::BuyExpmeet(int buyNum) {
    if (SoundManager* sound = Sound()) sound->PlaySystemSE(0);
    buyConfirmPanel->BuyExpmeetInit(GetExpmeetSet(buyNum));
}

CrystalShopSet ShopPanel::GetGoldSet(int num) const { return OfferOf(buyGoldList, num); }

CrystalShopSet ShopPanel::GetExpmeetSet(int num) const { return OfferOf(buyExpmeetList, num); }
