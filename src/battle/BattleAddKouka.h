#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Text;
}

// One battle-bonus badge of the header: hidden at the base value, "+3%" above it.
class BattleAddKouka : public eng::Node {
public:
    BattleAddKouka(std::string name, const std::string& icon, eng::Color tint);

    eng::Ref<eng::Text> addAmountText;

    void ContentInit(float addAmount);
    void SelfClose() { SetActive(false); }
};
