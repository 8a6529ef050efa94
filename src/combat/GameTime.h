#pragma once

#include <memory>

#include "engine/App.h"
#include "engine/Clock.h"

// Seconds of game time in this frame on a time source (the battle's clock), or on the process
// clock for a node that was given none.
inline float GameDeltaTime(const std::shared_ptr<const eng::TimeSource>& source) {
    return source ? source->DeltaTime() : eng::App::Get().clock.deltaTime;
}
