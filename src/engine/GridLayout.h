#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

// Places the active children in a grid of fixed cells, row by row, `constraintCount` columns
// wide, within padding; the node's height grows to fit its rows (for scrolling lists).
class GridLayout : public Node {
    ENG_CLONEABLE(GridLayout)
public:
    explicit GridLayout(std::string name = "GridLayout") : Node(std::move(name)) {}

    enum class Alignment { UpperLeft, UpperCenter };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int constraintCount = 1;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitHeight = true;

    // Lays out now (also done every frame in Update).
    void Layout();
    float PreferredHeight() const;
    void Update() override { Layout(); }
};

}  // namespace eng
