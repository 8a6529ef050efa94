/*
 * Keeps a scroll offset between 0 and the height by which the content exceeds the view. Drag and
 * wheel change only scrollY; Update then clamps it again, in case a size has changed since, and
 * places the content.
 */
#include "engine/ScrollView.h"

#include <algorithm>

namespace eng {

ScrollView::ScrollView(std::string name) : Node(std::move(name)) {
    clip = true;
    raycastTarget = true;
    content_ = Add<Node>("Content");
    content_->pivot = {0.5f, 0};
}

float ScrollView::MaxScroll() const {
    Node* content = content_.get();
    return content ? std::max(0.0f, content->size.y - size.y) : 0.0f;
}

void ScrollView::ScrollTo(float y) { scrollY = std::clamp(y, 0.0f, MaxScroll()); }

bool ScrollView::OnDrag(const PointerEvent& e) {
    float s = WorldScale().y;
    // The delta is divided by the world scale to give local units: at scale 2, a move of 10
    // scrolls by 5.
    if (s != 0) ScrollTo(scrollY - e.delta.y / s);
    return true;
}

bool ScrollView::OnScroll(const PointerEvent& e) {
    ScrollTo(scrollY - e.scroll * wheelStep);
    return true;
}

void ScrollView::Update() {
    Node* content = content_.get();
    if (!content) return;
    ScrollTo(scrollY);
    content->size.x = size.x;
    content->pivot = {0.5f, 0};
    // With height 200, pivot 0.5 and scrollY 30 this is -130: the view's top at -100, less 30.
    content->position = {0, -size.y * pivot.y - scrollY};
}

}  // namespace eng
