#pragma once

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Routine.h"

// Shakes its node around its resting place (the origin) for a while of game time.
class ObjectShake : public eng::Node {
public:
    explicit ObjectShake(std::string name = "objectShake") : eng::Node(std::move(name)) {}

    // The battle's clock: a shake lasts game time.
    std::shared_ptr<const eng::TimeSource> timeSource;

    void Shake(float duration, float magnitude) { StartRoutine(DoShake(duration, magnitude)); }
    eng::Routine DoShake(float duration, float magnitude);
};
