/*
 * Builds the tab bar and switches between the screens behind it. The constructor adds the tabs
 * first and then lays them out, because the width of each depends on how many there are. SetTab
 * hands in a tab's screen and opener afterwards. A press selects the tab, which hides the
 * registered screens, and then runs the opener; nothing here shows a screen, so that is left to
 * the opener.
 */
#include "home/HomeFooterPanel.h"

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/EdgeAnchor.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kHeight = 250;
constexpr float kBottom = ui::kScreen.y / 2;
constexpr float kBarWidth = 1200;
constexpr float kTabGap = 20;
}  // namespace

HomeFooterPanel::HomeFooterPanel() : eng::Node("HomeFooterPanel") {
    position = {0, kBottom - kHeight / 2};
    // Sixty units taller than the strip and 30 lower: the top edges meet at -125, while the lower
    // edge runs 60 past the strip, so the bottom corners lie below the screen.
    auto* back = ui::Panel(this, "back", {1242, kHeight + 60}, {0, 30}, ui::palette::kPanel);
    back->raycastTarget = true;
    AddTabButton(kPartyTab, ui::Tr("パーティ", "Party"), "UI/tab_party");
    AddTabButton(kGatyaTab, ui::Tr("ガチャ", "Gacha"), "UI/tab_gacha");
    AddTabButton(kWorldMapTab, ui::Tr("ワールドマップ", "World Map"), "UI/tab_map");
    AddTabButton(kMugenTab, ui::Tr("無限世界", "Infinite"), "UI/tab_mugen");
    AddTabButton(kShopTab, ui::Tr("ショップ", "Shop"), "UI/tab_shop");
    LayOutTabs();
    Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Bottom);
}

void HomeFooterPanel::AddTabButton(int n, const std::string& caption, const std::string& icon) {
    const std::string number = std::to_string(n);
    // Marker and button get no size or place here; LayOutTabs sets both once the tabs are counted.
    auto* marker = ui::Rect(this, "footerSelectImage" + number, {}, {}, ui::palette::kLemon);
    ui::MakeRounded(marker, 56);
    footerSelectImageList[n] = marker;
    auto* button = ui::Button(this, "footerButton" + number, caption, {}, {}, nullptr, ui::ButtonStyle::Neutral);
    // The selected tab cannot be pressed, yet it should not look greyed out: its marker shows it.
    button->disabledTint = eng::Color::White();
    button->color = eng::Color::Clear();
    button->drawWhenEmpty = false;
    auto* picture = button->Add<eng::Image>("icon");
    picture->size = {104, 104};
    picture->position = {0, -28};
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    if (picture->SetSprite(icon)) {
        eng::Text* label = ui::ButtonLabel(button);
        label->position = {0, 46};
        label->fontSize = ui::kSmallText;
        label->shrinkToFit = true;
    } else {
        picture->SetActive(false);
    }
    // Selecting comes first because it hides the tab screens, this tab's own included. Run the
    // other way round, it would hide the screen the opener had just shown.
    button->AddListener([this, n] {
        PressFooterButton(n);
        // A tab that SetTab has not wired holds an empty function, and calling that would throw.
        if (openers_[n]) openers_[n]();
    });
    footerButtonList[n] = button;
}

void HomeFooterPanel::LayOutTabs() {
    int count = 0;
    for (const auto& button : footerButtonList) count += button ? 1 : 0;
    // Five tabs give a pitch of 1200 / 5 = 240, centres from -480 to 480, markers 220 wide and
    // buttons 200 wide.
    const float pitch = kBarWidth / static_cast<float>(count);
    float x = -kBarWidth / 2 + pitch / 2;
    for (int n = 0; n < kTabCount; ++n) {
        eng::Button* button = footerButtonList[n].get();
        if (!button) continue;
        button->size = {pitch - kTabGap - 20, 150};
        button->position = {x, -6};
        if (eng::Text* label = ui::ButtonLabel(button)) label->size = {button->size.x - 20, button->size.y};
        footerSelectImageList[n]->size = {pitch - kTabGap, 170};
        footerSelectImageList[n]->position = button->position;
        x += pitch;
    }
}

void HomeFooterPanel::SetTab(int n, eng::Node* screen, std::function<void()> open) {
    if (n < 0 || n >= kTabCount) return;
    footerPanelList[n] = screen;
    openers_[n] = std::move(open);
}

void HomeFooterPanel::Select(int n) {
    for (int i = 0; i < kTabCount; ++i) {
        if (eng::Button* button = footerButtonList[i].get()) {
            // A number outside the tabs matches none, which leaves them all pressable and
            // unmarked.
            button->interactable = i != n;
            if (eng::Text* label = ui::ButtonLabel(button))
                label->color = i == n ? ui::palette::kInk : ui::palette::kInkSoft;
        }
        ui::SetActive(footerSelectImageList[i].get(), i == n);
        ui::SetActive(footerPanelList[i].get(), false);
    }
}

// Plays no sound and runs no opener, unlike a press on the tab.
void HomeFooterPanel::FooterInit() { Select(kPartyTab); }

void HomeFooterPanel::PressFooterButton(int buttonNum) {
    // A press returns the shared clock to normal speed, whatever scale was set before.
    eng::App::Get().clock.timeScale = 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    Select(buttonNum);
}
