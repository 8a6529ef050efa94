/*
 * Builds the strip at the top and copies the player's record into its labels. The constructor
 * leaves placeholder texts and icons without a sprite; HeaderInit then fills both, and can be
 * called again whenever a shown value changes. The currency number ties the parts together: it
 * picks the slot in currencyIcons_ and the sprite asked of the home scene's UI master.
 */
#include "home/HomeHeaderPanel.h"

#include "app/Ui.h"
#include "data/SaveData.h"
#include "engine/EdgeAnchor.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "home/HomeMaster.h"
#include "home/HomeUIMaster.h"

namespace {

constexpr float kTop = -ui::kScreen.y / 2;
constexpr float kHeight = 300;

// A rounded chip with a currency icon and its amount; returns the amount label.
eng::Text* CurrencyChip(eng::Node* parent, const std::string& name, eng::Ref<eng::Image>& icon, float x, float y) {
    // The icon leaves through the reference so that ShowCurrencyIcons can give it a sprite later.
    auto* chip = ui::Rect(parent, name + "Chip", {380, 96}, {x, y}, ui::palette::kPanelSoft);
    ui::MakeRounded(chip, 48);
    auto* picture = chip->Add<eng::Image>("icon");
    picture->size = {80, 80};
    picture->position = {-140, 0};
    picture->preserveAspect = true;
    icon = picture;
    // The label spans -90 to 170 inside the chip, which starts it 10 right of the icon's edge at
    // -100 and ends it 20 short of the chip's right edge at 190.
    return ui::Label(chip, name, "0", {260, 96}, {40, 0}, ui::kBodyText, ui::palette::kInk, eng::TextAlign::Right);
}

}  // namespace

HomeHeaderPanel::HomeHeaderPanel() : eng::Node("HomeHeaderPanel") {
    // y grows downwards, so the screen's top edge is negative and half the strip's height is added
    // to reach its centre.
    position = {0, kTop + kHeight / 2};
    // Only the lower corners show: the upper ones lie above the screen.
    auto* back = ui::Panel(this, "back", {1242, kHeight + 60}, {0, -30}, ui::palette::kPanel);
    back->raycastTarget = true;
    auto* rank = ui::Rect(this, "rankBadge", {240, 96}, {-470, -62}, ui::palette::kPink);
    ui::MakeRounded(rank, 48);
    ui::Label(rank, "rankCaption", "RANK", {100, 96}, {-54, 0}, ui::kSmallText * 0.8f, eng::Color::White());
    userRankText = ui::Label(rank, "userRankText", "0", {120, 96}, {56, 0}, ui::kBodyText, eng::Color::White());
    userNameText = ui::Label(this, "userNameText", "", {760, 96}, {60, -62}, ui::kHeadingText, ui::palette::kInk,
                             eng::TextAlign::Left);
    settingButton = ui::Button(
        this, "settingButton", ui::Tr("設定", "Settings"), {112, 112}, {530, -62}, [this] { OpenSetting(); },
        ui::ButtonStyle::Secondary);
    // With its picture the button is a square without words. Without it, the caption stays and
    // needs a wider button, moved left so that its right edge stays almost in place: 590 instead
    // of 586.
    if (settingButton->SetSprite("UI/icon_settings")) {
        settingButton->sliceBorder = 0;
        ui::ButtonLabel(settingButton.get())->text.clear();
    } else {
        settingButton->size = {240, 96};
        settingButton->position = {470, -62};
        ui::ButtonLabel(settingButton.get())->fontSize = ui::kSmallText;
    }
    expMeetText = CurrencyChip(this, "expMeetText", currencyIcons_[HomeUIMaster::kExpMeet], -405, 64);
    goldText = CurrencyChip(this, "goldText", currencyIcons_[HomeUIMaster::kGold], 0, 64);
    crystalText = CurrencyChip(this, "crystalText", currencyIcons_[HomeUIMaster::kCrystal], 405, 64);
    Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
}

std::string HomeHeaderPanel::FormatAmount(int value) { return ui::GroupDigits(value); }

void HomeHeaderPanel::HeaderInit() { HeaderInit(SaveData::Instance()); }

void HomeHeaderPanel::HeaderInit(const SaveData& save) {
    // Repeated on each call, so icons that could not be set earlier get their sprite once the home
    // master exists.
    ShowCurrencyIcons();
    if (userRankText) userRankText->text = std::to_string(save.GetUserRankAddMuben());
    if (userNameText) userNameText->text = save.userName.value_or("");
    if (expMeetText) expMeetText->text = FormatAmount(save.expMeet);
    if (goldText) goldText->text = FormatAmount(save.gold);
    if (crystalText) crystalText->text = FormatAmount(save.crystal);
}

void HomeHeaderPanel::ShowCurrencyIcons() {
    HomeMaster* home = HomeMaster::s_HomeMaster.get();
    // Leaves the icons as they are; HeaderInit still goes on to fill the texts.
    if (!home || !home->homeUIMaster) return;
    for (int i = 0; i < static_cast<int>(currencyIcons_.size()); ++i) {
        if (currencyIcons_[i]) currencyIcons_[i]->sprite = home->homeUIMaster->GetCurrencySprite(i);
    }
}

void HomeHeaderPanel::OpenSetting() {
    // Until the scene's builder has set the callback, a press does nothing.
    if (openSetting) openSetting();
}
