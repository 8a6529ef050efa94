/*
 * Keeps two draw lists and swaps them after drawing, giving the next comparison its baseline.
 */
#include "engine/RedrawGate.h"

#include <utility>

namespace eng {

bool RedrawGate::NeedsRedraw(const Node& root) {
    next_.Record(root);
    return !valid_ || !(next_ == shown_);
}

void RedrawGate::Drawn() {
    std::swap(next_, shown_);
    valid_ = true;
}

}  // namespace eng
