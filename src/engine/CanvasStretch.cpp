/*
 * Sets the parent's height from the one stored in Start(), so the extra is not added twice.
 */
#include "engine/CanvasStretch.h"

#include "engine/Canvas.h"

namespace eng {

void CanvasStretch::Start() {
    if (Parent()) placeHeight_ = Parent()->size.y;
    Apply();
}

void CanvasStretch::Apply() {
    const Canvas* canvas = Canvas::Of(*this);
    if (!canvas || !placeHeight_) return;
    Parent()->size.y = *placeHeight_ + canvas->Extra().y;
}

}  // namespace eng
