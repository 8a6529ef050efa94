#pragma once

#include <optional>

#include "engine/Node.h"

namespace eng {

// Stretches its parent's height, its centre kept, by all the height the canvas shows beyond the
// reference layout: a list laid out between a header and a footer that EdgeAnchor keeps at the
// canvas's edges then fills all that lies between them. Added as the parent's last child; the
// parent's height is its height at the reference shape. At the reference shape nothing moves.
class CanvasStretch : public Node {
public:
    CanvasStretch() : Node("canvasStretch") {}

    void Start() override;
    void Update() override { Apply(); }

private:
    void Apply();

    std::optional<float> placeHeight_;
};

}  // namespace eng
