#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {

class Node;

// A routine kept in a field to be stopped or restarted: dropping the handle, or assigning
// another to it, stops the routine, as hiding or destroying its node does. Made by
// Node::StartHeldRoutine; an empty handle holds nothing.
class [[nodiscard]] RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Node& owner, RoutineId id);
    RoutineHandle(RoutineHandle&& other) noexcept;
    RoutineHandle& operator=(RoutineHandle&& other) noexcept;
    RoutineHandle(const RoutineHandle&) = delete;
    RoutineHandle& operator=(const RoutineHandle&) = delete;
    ~RoutineHandle() { Stop(); }

    // Stops the routine and empties the handle; nothing if the routine is already over.
    void Stop();
    // True until the routine ends, is stopped, or its node is hidden or destroyed.
    bool Running() const;

private:
    Ref<Node> owner_;
    RoutineId id_ = 0;
};

}  // namespace eng
