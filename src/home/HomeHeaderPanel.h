#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class SaveData;

// The strip at the top of the Home scene: rank, name and the three currencies. It does not
// watch the record; whoever changes a shown value calls HeaderInit.
class HomeHeaderPanel : public eng::Node {
public:
    HomeHeaderPanel();

    eng::Ref<eng::Text> userRankText;
    eng::Ref<eng::Text> userNameText;
    eng::Ref<eng::Text> expMeetText;
    eng::Ref<eng::Text> goldText;
    eng::Ref<eng::Text> crystalText;
    eng::Ref<eng::Button> settingButton;
    // What the settings button opens; the settings are the web side's, so the scene's builder
    // hands this in.
    std::function<void()> openSetting;

    void HeaderInit();
    void HeaderInit(const SaveData& save);
    // The "{0:#,0}" form of a currency: digits grouped in threes, at least one digit.
    static std::string FormatAmount(int value);

private:
    void ShowCurrencyIcons();
    void OpenSetting();
    std::array<eng::Ref<eng::Image>, 3> currencyIcons_;  // by currency number
};
