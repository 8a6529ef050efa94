#pragma once

#include <functional>

#include "engine/Node.h"

// The attribute chart of the detail screen: fire beats tree, tree beats water, water beats
// fire, and light and darkness beat each other.
class ZokuseiDiscPanel : public eng::Node {
public:
    explicit ZokuseiDiscPanel(std::function<void()> onClose);
};
