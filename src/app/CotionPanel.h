#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Text;
}

// A caution message that stays until its close button is pressed.
class CotionPanel : public eng::Node {
public:
    CotionPanel();

    eng::Ref<eng::Text> cotionText;

    void PanelInit(std::string t);
    void SelfClose();
};
