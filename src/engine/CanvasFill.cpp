/*
 * Grows the parent from the size stored in Start(), so repeated calls don't compound.
 */
#include "engine/CanvasFill.h"

#include <algorithm>

#include "engine/Canvas.h"

namespace eng {

void CanvasFill::Start() {
    if (Parent()) placeSize_ = Parent()->size;
    Apply();
}

void CanvasFill::Apply() {
    const Canvas* canvas = Canvas::Of(*this);
    if (!canvas || !placeSize_ || placeSize_->x <= 0 || placeSize_->y <= 0) return;
    const Vec2 shown = canvas->reference + canvas->Extra();
    // A 100 × 200 parent with 150 × 220 shown grows 1.5 times, to 150 × 300.
    const float grow = std::max({1.0f, shown.x / placeSize_->x, shown.y / placeSize_->y});
    Parent()->size = *placeSize_ * grow;
}

}  // namespace eng
