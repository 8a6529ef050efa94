#include "home/ContentParentSize.h"

#include <algorithm>

#include "engine/GridLayout.h"
#include "engine/ScrollView.h"

namespace {
constexpr float kSettleTime = 0.01f;

// The visible area: the scroll view the grid scrolls in, else the grid's parent.
eng::Node* VisibleArea(eng::Node& container) {
    for (eng::Node* n = container.Parent(); n; n = n->Parent()) {
        if (dynamic_cast<eng::ScrollView*>(n)) return n;
    }
    return container.Parent();
}

int ActiveChildren(const eng::Node& container) {
    int active = 0;
    for (const auto& child : container.Children()) active += child->ActiveSelf() && !child->IsDestroying() ? 1 : 0;
    return active;
}

// One axis of the fit: lines of `perLine` children, each line a cell plus its spacing (the last
// one's too), inside both margins.
float Fit(const eng::GridLayout& container, float cell, float spacing, float margins, float visible) {
    const int perLine = std::max(1, container.constraintCount);
    const int lines = (ActiveChildren(container) + perLine - 1) / perLine;
    return std::max((cell + spacing) * static_cast<float>(lines) + margins, visible);
}
}  // namespace

float ContentParentSize::FitHeight(const eng::GridLayout& container, float visibleHeight) {
    return Fit(container, container.cellSize.y, container.spacing.y, container.paddingTop + container.paddingBottom,
               visibleHeight);
}

float ContentParentSize::FitWidth(const eng::GridLayout& container, float visibleWidth) {
    return Fit(container, container.cellSize.x, container.spacing.x, container.paddingLeft + container.paddingRight,
               visibleWidth);
}

eng::Routine ContentParentSize::ParentHeightChanger(eng::Ref<eng::GridLayout> container) {
    co_await eng::Wait(kSettleTime);
    eng::GridLayout* grid = container.get();
    if (!grid) co_return;
    eng::Node* area = VisibleArea(*grid);
    grid->fitHeight = false;
    grid->size.y = FitHeight(*grid, area ? area->size.y : 0);
    // A scroll view scrolls over its content node, which carries the grid.
    if (auto* view = dynamic_cast<eng::ScrollView*>(area)) view->Content()->size.y = grid->size.y;
}

eng::Routine ContentParentSize::ParentWidthChanger(eng::Ref<eng::GridLayout> container) {
    co_await eng::Wait(kSettleTime);
    eng::GridLayout* grid = container.get();
    if (!grid) co_return;
    eng::Node* area = VisibleArea(*grid);
    grid->size.x = FitWidth(*grid, area ? area->size.x : 0);
}
