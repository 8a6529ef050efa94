#pragma once

#include <string>

#include "engine/Node.h"

// The burst over a result box as its chest opens. Each showing plays its animation once, and
// the animation's end hides it again.
class GatyaOpenEffect : public eng::Node {
public:
    static constexpr float kLength = 0.7f;

    explicit GatyaOpenEffect(eng::Vec2 pictureSize, std::string name = "openEffect");

    void SelfClose();
};
