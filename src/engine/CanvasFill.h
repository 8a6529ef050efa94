#pragma once

#include <optional>

#include "engine/Math.h"
#include "engine/Node.h"

namespace eng {

// Grows its parent, a picture or a cover laid out over the reference layout, evenly until it
// covers all the canvas shows of the layout, so no window shape lets what lies below show at
// its sides or ends. Added as the parent's last child; the parent's size is its size at the
// reference shape.
class CanvasFill : public Node {
public:
    CanvasFill() : Node("canvasFill") {}

    void Start() override;
    void Update() override { Apply(); }

private:
    void Apply();

    std::optional<Vec2> placeSize_;
};

}  // namespace eng
