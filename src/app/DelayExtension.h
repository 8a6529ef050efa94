#pragma once

#include <utility>

#include "engine/Routine.h"

namespace eng {
class Node;
}

// Delayed calls: each returns a routine for its owner to run (owner->StartRoutine(...)). The
// wait counts game time, so it stretches during a pause and shrinks at battle speed; the action
// runs once, in the frame in which the wait ends. The owner only hosts the routine.
class DelayExtension {
public:
    template <class Action>
    static eng::Routine DelayMethod(eng::Node* /*owner*/, float waitTime, Action action) {
        co_await eng::Wait(waitTime);
        action();
    }
    template <class Action, class T>
    static eng::Routine DelayMethod(eng::Node* /*owner*/, float waitTime, Action action, T t) {
        co_await eng::Wait(waitTime);
        action(std::move(t));
    }
    template <class Action, class T1, class T2>
    static eng::Routine DelayMethod(eng::Node* /*owner*/, float waitTime, Action action, T1 t1, T2 t2) {
        co_await eng::Wait(waitTime);
        action(std::move(t1), std::move(t2));
    }
};
