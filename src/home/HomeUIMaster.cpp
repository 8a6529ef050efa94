/*
 * Holds what the Home screens share: the currency icons, the black cover, the way to the Title,
 * the share link and the layout scale. The icons are loaded at construction into a list indexed by
 * currency number, with a drawn coin in place of a missing picture. LoadTitle passes the scene
 * change to the transition screen as a callback, and TweetButton builds its link through ShareUrl.
 */
#include "home/HomeUIMaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/SoundManager.h"
#include "app/TranditionPanel.h"
#include "app/Ui.h"
#include "data/GameSettings.h"
#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

namespace {

struct CurrencyIcon {
    const char* path;
    uint32_t fallbackRgb;
};
const CurrencyIcon kCurrencyIcons[] = {
    {"UI/icon_gold", 0xf5c542},
    {"UI/icon_crystal", 0x6cc9f0},
    {"UI/icon_expmeet", 0x8bd17c},
};

// A round coin of one colour with a lighter centre, for a currency whose picture is missing.
std::shared_ptr<eng::Sprite> FallbackIcon(uint32_t rgb, const std::string& name) {
    constexpr int n = 96;
    std::vector<uint32_t> pixels(n * n, 0);
    const float r = n / 2.0f - 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            // The edge fades over one pixel: with n = 96 the radius is 46, so alpha is 1 up to a
            // distance of 45.5, one half at 46 and 0 from 46.5 on.
            float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            uint32_t c = d < r * 0.55f ? (rgb | 0x404040) : rgb;
            // Pixels are packed with red in the top byte and alpha in the lowest, so the colour
            // moves up by 8 bits.
            pixels[y * n + x] = (c << 8) | static_cast<uint32_t>(a * 255);
        }
    }
    return eng::Sprite::FromPixels(n, n, pixels, name);
}

// Passes 0x21 to 0x7e, which includes the percent sign, so escapes already in the text are not
// escaped twice.
bool Unreserved(unsigned char c) { return c >= 0x21 && c < 0x7f; }

}  // namespace

HomeUIMaster::HomeUIMaster() : eng::Node("HomeUIMaster") { LoadCurrencyImages(); }

void HomeUIMaster::LoadCurrencyImages() {
    auto& resources = eng::App::Get().resources;
    for (const auto& icon : kCurrencyIcons) {
        auto sprite = resources.LoadSprite(icon.path);
        // One entry is added per icon even when the picture is missing; skipping one would shift
        // the currency numbers after it.
        currencyImageList.push_back(sprite ? sprite : FallbackIcon(icon.fallbackRgb, icon.path));
    }
}

void HomeUIMaster::AddBlackPanel() {
    auto* cover = ui::Cover(this, "blackPanelImage", eng::Color::Rgb(0x000000, 0.45f));
    cover->SetActive(false);
    blackPanelImage = cover;
}

std::shared_ptr<eng::Sprite> HomeUIMaster::GetCurrencySprite(int currencyNum) const {
    if (currencyNum < 0 || currencyNum >= static_cast<int>(currencyImageList.size())) return nullptr;
    return currencyImageList[currencyNum];
}

void HomeUIMaster::LoadTitle() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    std::string title = ui::Tr("タイトルに移動中", "Moving to title");
    // TitleCallBack changes the scene, not this method. It is static, so it does not depend on
    // this node still being alive.
    if (tranditionPanel) tranditionPanel->PanelInit(kTitleTransitionTime, std::move(title), TitleCallBack);
    ui::SetActive(blackPanelImage.get(), true);
}

void HomeUIMaster::TitleCallBack() { eng::App::Get().scenes->LoadScene("Title"); }

std::string HomeUIMaster::ShareUrl(const std::string& shareTitle, const std::string& shareHashtag,
                                   const std::string& appStoreAddress, const std::string& googlePlayAddress,
                                   const std::string& address) {
    const std::string raw = address + shareTitle + "%20%23" + shareHashtag + "%20appstore%20" + appStoreAddress +
                            "%20GooglePlay%20" + googlePlayAddress;
    // What the system's URI normalisation does: escapes stay, other characters become UTF-8
    // percent escapes.
    std::string url;
    // Bytes are read as unsigned, so %02X gives two digits for those above 0x7f too. A space
    // becomes %20 and あ becomes %E3%81%82, while a ready-made %23 passes unchanged.
    for (unsigned char c : raw) {
        if (Unreserved(c)) {
            url += static_cast<char>(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        url += escaped;
    }
    return url;
}

void HomeUIMaster::TweetButton() {
    const GameSettings settings = GameSettings::Load();
    const eng::SystemInfo& system = eng::App::Get().system;
    const bool appTakesTheLink = system.HasSchemeHandler("twitter");
    // The web address is used only when no app takes the link and the settings hold such an
    // address.
    const std::string address =
        appTakesTheLink || settings.shareWebAddress.empty() ? kShareAppLink : settings.shareWebAddress;
    system.OpenUrl(ShareUrl(settings.shareTitle, settings.shareHashtag, settings.appStoreAddress,
                            settings.googlePlayAddress, address));
}

float HomeUIMaster::LayoutScale() const { return canvasRect ? canvasRect->LayoutScale() : 1.0f; }
