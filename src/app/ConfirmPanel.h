#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// A question over the screen: the main button does what was asked about, the cancel button
// only closes. Hidden until asked; the node is named by whoever owns it.
class ConfirmPanel : public eng::Node {
public:
    ConfirmPanel(std::string name, std::string title);

    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::Button> yesButton;
    eng::Ref<eng::Button> noButton;

    void Ask(std::string message, std::string yesCaption, std::function<void()> onYes);
    void PressYes();
    void PressNo();

private:
    std::function<void()> onYes_;
};
