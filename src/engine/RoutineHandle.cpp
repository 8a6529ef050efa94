/*
 * Ties a routine to one handle by owner and id; a move empties its source, so the routine is not
 * stopped twice.
 */
#include "engine/RoutineHandle.h"

#include <utility>

#include "engine/Node.h"

namespace eng {

// Id 0, which the scheduler returns for an invalid routine, makes an empty handle.
RoutineHandle::RoutineHandle(Node& owner, RoutineId id) : owner_(id != 0 ? &owner : nullptr), id_(id) {}

RoutineHandle::RoutineHandle(RoutineHandle&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(std::exchange(other.id_, 0)) {}

RoutineHandle& RoutineHandle::operator=(RoutineHandle&& other) noexcept {
    if (this != &other) {
        // Otherwise the old routine would run on with no handle to stop it.
        Stop();
        owner_ = std::exchange(other.owner_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void RoutineHandle::Stop() {
    if (Node* owner = owner_.get()) owner->StopRoutine(id_);
    owner_ = nullptr;
    id_ = 0;
}

bool RoutineHandle::Running() const {
    const Node* owner = owner_.get();
    return owner && owner->IsRoutineRunning(id_);
}

}  // namespace eng
