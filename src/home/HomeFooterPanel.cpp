#include "home/HomeFooterPanel.h"

#include <iterator>

#include "app/SoundManager.h"
#include "app/Ui.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
constexpr float kHeight = 250;
constexpr float kBottom = ui::kScreen.y / 2;

struct TabLook {
    int number;
    std::string caption;
    const char* icon;
};
}  // namespace

HomeFooterPanel::HomeFooterPanel() : eng::Node("HomeFooterPanel") {
    position = {0, kBottom - kHeight / 2};
    auto* back = ui::Panel(this, "back", {1242, kHeight + 60}, {0, 30}, ui::palette::kPanel);
    back->raycastTarget = true;
    const TabLook tabs[] = {
        {kPartyTab, ui::Tr("パーティ", "Party"), "UI/tab_party"},
        {kWorldMapTab, ui::Tr("ワールドマップ", "World Map"), "UI/tab_map"},
        {kMugenTab, ui::Tr("無限世界", "Infinite"), "UI/tab_mugen"},
    };
    const float width = ui::kScreen.x / static_cast<float>(std::size(tabs));
    for (size_t i = 0; i < std::size(tabs); ++i) {
        const float x = (static_cast<float>(i) + 0.5f) * width - ui::kScreen.x / 2;
        AddTabButton(tabs[i].number, tabs[i].caption, tabs[i].icon, x, width);
    }
}

void HomeFooterPanel::AddTabButton(int n, const std::string& caption, const std::string& icon, float x, float width) {
    const std::string number = std::to_string(n);
    auto* marker = ui::Rect(this, "footerSelectImage" + number, {width - 16, 170}, {x, -6}, ui::palette::kLemon);
    ui::MakeRounded(marker, 56);
    footerSelectImageList[n] = marker;
    auto* button = ui::Button(this, "footerButton" + number, caption, {width - 36, 150}, {x, -6}, nullptr,
                              ui::ButtonStyle::Neutral);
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
    } else {
        picture->SetActive(false);
    }
    button->AddListener([this, n] {
        PressFooterButton(n);
        if (openers_[n]) openers_[n]();
    });
    footerButtonList[n] = button;
}

void HomeFooterPanel::SetTab(int n, eng::Node* screen, std::function<void()> open) {
    if (n < 0 || n >= kTabCount) return;
    footerPanelList[n] = screen;
    openers_[n] = std::move(open);
}

void HomeFooterPanel::Select(int n) {
    for (int i = 0; i < kTabCount; ++i) {
        if (eng::Button* button = footerButtonList[i].get()) {
            button->interactable = i != n;
            if (eng::Text* label = ui::ButtonLabel(button))
                label->color = i == n ? ui::palette::kInk : ui::palette::kInkSoft;
        }
        ui::SetActive(footerSelectImageList[i].get(), i == n);
        ui::SetActive(footerPanelList[i].get(), false);
    }
}

void HomeFooterPanel::FooterInit() { Select(kPartyTab); }

void HomeFooterPanel::PressFooterButton(int buttonNum) {
    eng::App::Get().clock.timeScale = 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySystemSE(0);
    Select(buttonNum);
}
