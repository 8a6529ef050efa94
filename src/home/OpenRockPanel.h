#pragma once

#include <array>
#include <functional>

#include "engine/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The purchase of a locked deck slot position with gold; a bought position is open in every
// deck.
class OpenRockPanel : public eng::Node {
public:
    static constexpr std::array<int, 10> ROCK_VALUE_LIST{0, 0, 0, 0, 0, 100, 500, 1000, 3000, 10000};

    OpenRockPanel();

    eng::Ref<eng::Button> buyButton;
    eng::Ref<eng::Text> valueText;
    eng::Ref<eng::Text> cotionText;
    eng::Ref<eng::Text> deckNumberText;
    int rockNumber = 0;
    // Runs once a purchase is paid, before the record is saved, so the screens that show the
    // slots and the gold follow.
    std::function<void()> onBought;

    void PanelInit(int rockNum);
    void PressBuyButton();
    void SelfClose();

private:
    eng::Ref<eng::Image> goldIcon_;
};
