#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

// A vertically scrolling viewport: drag or wheel moves its "Content" child, clipped to the
// view. The content's top starts at the view's top.
class ScrollView : public Node {
public:
    explicit ScrollView(std::string name = "ScrollView");

    Node* Content() const { return content_.get(); }
    float scrollY = 0;  // 0 at the top, grows downwards
    float wheelStep = 120;

    float MaxScroll() const;
    void ScrollTo(float y);

    bool OnBeginDrag(const PointerEvent&) override { return true; }
    bool OnDrag(const PointerEvent& e) override;
    bool OnEndDrag(const PointerEvent&) override { return true; }
    bool OnScroll(const PointerEvent& e) override;
    void Update() override;

private:
    Ref<Node> content_;
};

}  // namespace eng
