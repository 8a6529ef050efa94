#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Routine.h"

// Shakes its node around its resting place (the origin) for a while of game time.
class ObjectShake : public eng::Node {
public:
    explicit ObjectShake(std::string name = "objectShake") : eng::Node(std::move(name)) {}

    void Shake(float duration, float magnitude) { StartRoutine(DoShake(duration, magnitude)); }
    eng::Routine DoShake(float duration, float magnitude);
};
