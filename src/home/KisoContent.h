#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The price button of one basic training: defaultValue + level × upRate experience material,
// pressable while the player has that much.
class KisoContent : public eng::Node {
public:
    static constexpr eng::Vec2 kSize{280, 150};

    explicit KisoContent(std::string name);

    int upRate = 0;
    int defaultValue = 0;
    eng::Ref<eng::Button> myButton;
    eng::Ref<eng::Text> valueText;
    int value = 0;
    // Where a press goes; the training screen gives it.
    std::function<void()> onPress;

    // Prices the training at its current level and sets the button's state.
    void ContentInit(int level);
    int GetNowValue() const { return value; }
};
