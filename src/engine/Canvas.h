#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

// The root of a screen laid out for a reference size (the game's, unless set): it sits at the
// screen's centre and scales its children so the reference width fills the screen's width.
// Children use layout units with the origin at the centre, y growing downwards.
class Canvas : public Node {
public:
    explicit Canvas(std::string name = "Canvas");

    Vec2 reference;
    // World pixels per layout unit: screen width / reference width.
    float LayoutScale() const { return scale.x; }
    // Refits to the current screen size (also done every frame).
    void Fit();
    void Update() override { Fit(); }
    // How much more of the layout the screen shows than the reference size, in layout units
    // (0 where it shows no more: a rounding error is no room).
    Vec2 Extra() const;
    // The nearest canvas above a node, if any.
    static const Canvas* Of(const Node& node);
};

}  // namespace eng
