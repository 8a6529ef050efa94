#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/StepGroup.h"

// A step group whose children follow a time source of their own (the battle's clock: its speed
// and its pause) instead of the process clock; without one it follows the process clock.
template <eng::Steppable T>
class TimedStepGroup : public eng::StepGroup<T> {
public:
    explicit TimedStepGroup(std::string name) : eng::StepGroup<T>(std::move(name)) {}

    std::shared_ptr<const eng::TimeSource> timeSource;

    float DeltaTime() const { return timeSource ? timeSource->DeltaTime() : eng::App::Get().clock.deltaTime; }

    void Update() override {
        const float seconds = DeltaTime();
        const auto& children = this->Children();
        const size_t count = children.size();
        for (size_t i = 0; i < count && i < children.size(); ++i) {
            assert(dynamic_cast<T*>(children[i].get()));
            auto& child = static_cast<T&>(*children[i]);
            if (child.StartForUpdate()) child.Step(seconds);
        }
    }
};
