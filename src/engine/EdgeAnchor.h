#pragma once

#include <optional>

#include "engine/Node.h"

namespace eng {

// Keeps its parent against an edge of the canvas: a panel laid out along the top (or bottom)
// of the reference layout follows that edge when the screen shows more of the layout than the
// reference height. Added as the parent's last child; the parent's own position is its place
// at the reference size.
class EdgeAnchor : public Node {
public:
    enum class Edge { Top, Bottom };
    explicit EdgeAnchor(Edge edge) : Node("edgeAnchor"), edge_(edge) {}

    void Start() override;
    void Update() override { Apply(); }

private:
    void Apply();

    Edge edge_;
    std::optional<float> placeY_;
};

}  // namespace eng
