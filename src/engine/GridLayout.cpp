/*
 * Counts the children that are active and not being destroyed, derives the node's height from the
 * rows they need, and places each by its running index. The count and the placing loop use the
 * same test, so skipped children leave no gap.
 */
#include "engine/GridLayout.h"

#include <algorithm>

namespace eng {

namespace {
int ActiveChildren(const Node& node) {
    int n = 0;
    for (const auto& c : node.Children()) n += c->ActiveSelf() && !c->IsDestroying() ? 1 : 0;
    return n;
}
}  // namespace

float GridLayout::PreferredHeight() const {
    int columns = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (ActiveChildren(*this) + columns - 1) / columns;
    if (rows == 0) return paddingTop + paddingBottom;
    return paddingTop + paddingBottom + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayout::Layout() {
    int columns = std::max(1, constraintCount);
    // Must come before `top` below, which depends on size.y.
    if (fitHeight) size.y = PreferredHeight();
    int count = ActiveChildren(*this);
    // Fewer children than columns are centred by the columns they fill, not by the full grid
    // width.
    int usedColumns = std::min(columns, std::max(count, 1));
    float rowWidth = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float left = -size.x * pivot.x + paddingLeft;
    if (childAlignment == Alignment::UpperCenter) {
        float inner = size.x - paddingLeft - paddingRight;
        left += (inner - rowWidth) * 0.5f;
    }
    float top = -size.y * pivot.y + paddingTop;
    int index = 0;
    for (const auto& child : Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        int row = index / columns;
        int column = index % columns;
        child->position = {left + column * (cellSize.x + spacing.x) + cellSize.x * child->pivot.x,
                           top + row * (cellSize.y + spacing.y) + cellSize.y * child->pivot.y};
        ++index;
    }
}

}  // namespace eng
