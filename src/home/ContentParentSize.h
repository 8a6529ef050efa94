#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class GridLayout;
}

// Grows a scrolling list's grid to fit its rows, never below the visible area, so the list
// scrolls exactly over its content. Any list screen uses it the same way: once the grid is
// shown and its rows are filled, start the routine on the grid itself, so it stops with it:
//
//     contentParent->StartRoutine(ContentParentSize::ParentHeightChanger(contentParent));
//
// The visible area is the scroll view the grid scrolls in, else the grid's parent.
class ContentParentSize {
public:
    // Waits 0.01 s (rows made in the same frame are in place), then sets the grid's height to
    // (cell height + spacing) × rows + top and bottom padding, or the visible area's height if
    // that is larger; rows = ⌈active children / columns⌉, hidden rows do not count.
    static eng::Routine ParentHeightChanger(eng::Ref<eng::GridLayout> container);
    // The same sideways for a grid whose constraint count is its number of rows: the width
    // becomes (cell width + spacing) × columns + left and right padding, or the visible area's
    // width if that is larger. The height stays.
    static eng::Routine ParentWidthChanger(eng::Ref<eng::GridLayout> container);

    // The height the height routine gives a grid whose visible area is visibleHeight tall.
    static float FitHeight(const eng::GridLayout& container, float visibleHeight);
    // The width the width routine gives a grid whose visible area is visibleWidth wide.
    static float FitWidth(const eng::GridLayout& container, float visibleWidth);
};
