#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

// The tab bar at the bottom of the Home scene. Index = tab number: 0 party, 1 gacha, 2 world
// map, 3 infinite mode, 4 shop. The tabs share the bar evenly, in tab order.
class HomeFooterPanel : public eng::Node {
public:
    static constexpr int kTabCount = 5;
    static constexpr int kPartyTab = 0;
    static constexpr int kGatyaTab = 1;
    static constexpr int kWorldMapTab = 2;
    static constexpr int kMugenTab = 3;
    static constexpr int kShopTab = 4;

    HomeFooterPanel();

    std::array<eng::Ref<eng::Node>, kTabCount> footerPanelList;
    std::array<eng::Ref<eng::Button>, kTabCount> footerButtonList;
    std::array<eng::Ref<eng::Image>, kTabCount> footerSelectImageList;

    // Wires tab n: the screen it shows and the opening its button runs after selecting it.
    void SetTab(int n, eng::Node* screen, std::function<void()> open);
    // Selects tab 0, with every tab screen hidden (the Home start opens the party screen).
    void FooterInit();
    void PressFooterButton(int buttonNum);

private:
    void AddTabButton(int n, const std::string& caption, const std::string& icon);
    void LayOutTabs();
    void Select(int n);
    std::array<std::function<void()>, kTabCount> openers_;
};
