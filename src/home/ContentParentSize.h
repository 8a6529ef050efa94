#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class GridLayout;
}

// Grows a scrolling list's grid to fit its rows, never below the visible area, so the list
// scrolls exactly over its content.
class ContentParentSize {
public:
    // Waits 0.01 s (rows made in the same frame are in place), then sets the grid's height to
    // (cell height + spacing) × rows + top and bottom padding, or the visible area's height if
    // that is larger. Hidden rows do not count.
    static eng::Routine ParentHeightChanger(eng::Ref<eng::GridLayout> container);
    // The height the routine gives a grid whose visible area is visibleHeight tall.
    static float FitHeight(const eng::GridLayout& container, float visibleHeight);
};
