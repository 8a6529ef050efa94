#include "home/ContentParentSize.h"

#include <algorithm>

#include "engine/GridLayout.h"
#include "engine/ScrollView.h"

namespace {
// The visible area: the scroll view the grid scrolls in, else the grid's parent.
eng::Node* VisibleArea(eng::Node& container) {
    for (eng::Node* n = container.Parent(); n; n = n->Parent()) {
        if (dynamic_cast<eng::ScrollView*>(n)) return n;
    }
    return container.Parent();
}
}  // namespace

float ContentParentSize::FitHeight(const eng::GridLayout& container, float visibleHeight) {
    int active = 0;
    for (const auto& child : container.Children()) active += child->ActiveSelf() && !child->IsDestroying() ? 1 : 0;
    const int columns = std::max(1, container.constraintCount);
    const int rows = (active + columns - 1) / columns;
    const float height = (container.cellSize.y + container.spacing.y) * static_cast<float>(rows) +
                         container.paddingTop + container.paddingBottom;
    return std::max(height, visibleHeight);
}

eng::Routine ContentParentSize::ParentHeightChanger(eng::Ref<eng::GridLayout> container) {
    co_await eng::Wait(0.01f);
    eng::GridLayout* grid = container.get();
    if (!grid) co_return;
    eng::Node* area = VisibleArea(*grid);
    grid->fitHeight = false;
    grid->size.y = FitHeight(*grid, area ? area->size.y : 0);
    // A scroll view scrolls over its content node, which carries the grid.
    if (auto* view = dynamic_cast<eng::ScrollView*>(area)) view->Content()->size.y = grid->size.y;
}
