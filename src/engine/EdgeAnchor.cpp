/*
 * Moves the parent from the y it had at Start by half the canvas's extra height: minus for the top
 * edge, plus for the bottom.
 */
#include "engine/EdgeAnchor.h"

#include "engine/Canvas.h"

namespace eng {

void EdgeAnchor::Start() {
    if (Parent()) placeY_ = Parent()->position.y;
    Apply();
}

void EdgeAnchor::Apply() {
    const Canvas* canvas = Canvas::Of(*this);
    if (!canvas || !placeY_) return;
    const float shift = canvas->Extra().y / 2;
    Parent()->position.y = *placeY_ + (edge_ == Edge::Top ? -shift : shift);
}

}  // namespace eng
