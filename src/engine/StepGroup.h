#pragma once

#include <cassert>
#include <concepts>
#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Node.h"

namespace eng {

// A node whose children are all T, stepped with T::Step(seconds) in one tight loop of its own
// rather than one visit of the frame's walk each: for the hundreds of enemies, bullets and
// numbers of a crowded screen. The rules are the walk's: hidden or destroyed children are
// skipped, Start runs before the first step, and children added during the loop step from the
// next frame on.
template <class T>
concept Steppable = std::derived_from<T, Node> && requires(T& node, float seconds) { node.Step(seconds); };

template <Steppable T>
class StepGroup : public Node {
public:
    explicit StepGroup(std::string name) : Node(std::move(name)) { updatesChildren_ = true; }

    void Update() override {
        const float seconds = App::Get().clock.deltaTime;
        const auto& children = Children();
        const size_t count = children.size();
        for (size_t i = 0; i < count && i < children.size(); ++i) {
            assert(dynamic_cast<T*>(children[i].get()));
            auto& child = static_cast<T&>(*children[i]);
            if (child.StartForUpdate()) child.Step(seconds);
        }
    }
};

}  // namespace eng
