#pragma once

#include <string>

#include "engine/Node.h"

// A strobe: alternately places copies of a black and a white image, at most one a frame and
// no more often than every 0.025 s of game time. The copies end themselves.
class StripeEmitter : public eng::Node {
public:
    static constexpr float kInterval = 0.025f;

    explicit StripeEmitter(std::string name = "StripeEmitter") : eng::Node(std::move(name)) {}

    float timer = 0;
    bool b = false;  // false: black comes next
    eng::Ref<eng::Node> ImageObjectWhite;
    eng::Ref<eng::Node> ImageObjectBlack;
    eng::Ref<eng::Node> parent;

    void Update() override;
};
