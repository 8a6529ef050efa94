/*
 * Feeds pointer, drag and text input to a small scene and checks which node receives it.
 * DragSource and DropTarget record the callbacks they get, and Box places a hittable 100 × 100
 * picture centred on a point. Siblings added later lie on top, and the expected hits depend on
 * that order.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Slider.h"
#include "engine/TextInput.h"
#include "support/TestApp.h"

namespace {

// Counts the drag callbacks and follows the pointer. With letHitsThrough it stops blocking hits
// for the length of the drag, so the drop can find what lies beneath.
struct DragSource : eng::Image {
    using eng::Image::Image;
    int begins = 0, drags = 0, ends = 0;
    bool letHitsThrough = false;
    bool OnBeginDrag(const eng::PointerEvent&) override {
        ++begins;
        if (letHitsThrough) blocksRaycasts = false;
        return true;
    }
    bool OnDrag(const eng::PointerEvent& e) override {
        ++drags;
        // The event carries world coordinates, while position is relative to the parent.
        position = Parent()->WorldToLocal(e.position);
        return true;
    }
    bool OnEndDrag(const eng::PointerEvent&) override {
        ++ends;
        blocksRaycasts = true;
        return true;
    }
};

struct DropTarget : eng::Image {
    using eng::Image::Image;
    eng::Node* dropped = nullptr;
    bool OnDrop(const eng::PointerEvent& e) override {
        dropped = e.dragged;
        return true;
    }
};

// Takes a raw pointer so that callers can pass subclasses; the parent becomes the owner and the
// returned pointer is for access only.
eng::Image* Box(eng::Node& parent, eng::Image* node, eng::Vec2 at) {
    node->position = at;
    node->size = {100, 100};
    node->raycastTarget = true;
    parent.AdoptChild(std::unique_ptr<eng::Node>(node));
    return node;
}

}  // namespace

TEST(Input, ClickNeedsPressAndReleaseOnTheSameButton) {
    TestApp t;
    int clicks = 0;
    auto* button = t.root().Add<eng::Button>("ok");
    button->position = {200, 200};  // spans 150..250 both ways
    button->size = {100, 100};
    button->AddListener([&] { ++clicks; });
    t.Tap("ok");
    EXPECT_EQ(clicks, 1);

    // The releases stay within the drag threshold (10 px), so only where they land decides.
    const struct {
        // The short moves are 3, 6 and 7 pixels, too little to start a drag.
        eng::Vec2 press, release;
        int clicks;
    } kCases[] = {
        {{246, 200}, {249, 200}, 1},  // moved a little, still on the button
        {{246, 200}, {252, 200}, 0},  // moved a little, off its right edge
        {{200, 153}, {200, 146}, 0},  // off its top edge
        {{200, 200}, {400, 400}, 0},  // dragged away
    };
    for (const auto& c : kCases) {
        clicks = 0;
        t.app().input->PointerDown(c.press);
        t.app().input->PointerUp(c.release);
        EXPECT_EQ(clicks, c.clicks) << "released at " << c.release.x << "," << c.release.y;
    }
    clicks = 0;
    // A button that is not interactable ignores the same tap that clicked it at the start.
    button->interactable = false;
    t.Tap("ok");
    EXPECT_EQ(clicks, 0);
}

TEST(Input, DragGoesToItsSourceAndTheDropToTheTargetUnderTheDraggedPicture) {
    TestApp t;
    auto* source = static_cast<DragSource*>(Box(t.root(), new DragSource("source"), {100, 100}));
    auto* target = static_cast<DropTarget*>(Box(t.root(), new DropTarget("target"), {300, 300}));
    source->SetAsLastSibling();  // drawn on top, so it would cover the target while dragged

    t.Drag("source", "target");
    EXPECT_EQ(source->begins, 1);
    EXPECT_GT(source->drags, 0);
    EXPECT_EQ(source->ends, 1);
    EXPECT_EQ(target->dropped, nullptr) << "the dragged picture hid the target";

    // The first drag left the source on top of the target, so it goes back to its starting place.
    source->position = {100, 100};
    source->letHitsThrough = true;
    t.Drag("source", "target");
    EXPECT_EQ(target->dropped, source);
    // OnEndDrag has restored blocking, so the source can be hit again after the drop.
    EXPECT_TRUE(source->blocksRaycasts);
}

TEST(Input, HiddenFadedClippedAndPassThroughSubtreesTakeNoHits) {
    TestApp t;
    auto* under = Box(t.root(), new eng::Image("under"), {100, 100});
    auto* cover = t.root().Add<eng::Node>("cover");
    auto* over = Box(*cover, new eng::Image("over"), {100, 100});
    EXPECT_EQ(t.app().input->HitTest({100, 100}), over);
    // The flag is set on the parent, yet it takes the child out of hit testing too; the inactive
    // state and zero alpha below work the same way.
    cover->blocksRaycasts = false;
    EXPECT_EQ(t.app().input->HitTest({100, 100}), under);
    cover->blocksRaycasts = true;
    cover->SetActive(false);
    EXPECT_EQ(t.app().input->HitTest({100, 100}), under);
    cover->SetActive(true);
    cover->alpha = 0;
    EXPECT_EQ(t.app().input->HitTest({100, 100}), under);
    cover->alpha = 1;

    // Only the part of the picture inside its clipping parent takes hits.
    auto* frame = t.root().Add<eng::Node>("frame");
    frame->clip = true;
    frame->position = {100, 130};
    frame->size = {100, 40};  // 110..150 high
    auto* clipped = Box(*frame, new eng::Image("clipped"), {0, -30});  // 50..150 high
    EXPECT_EQ(t.app().input->HitTest({100, 120}), clipped);
    // At y 80 the point is on the clipped picture but above the frame's top at 110, so the hit
    // falls through to the box behind.
    EXPECT_EQ(t.app().input->HitTest({100, 80}), over);
}

TEST(Input, SliderMovesInWholeStepsAndTextInputTakesUtf8) {
    TestApp t;
    auto* slider = t.root().Add<eng::Slider>("volume");
    slider->position = {200, 100};
    slider->size = {200, 20};
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Outside the slider's range, so a value of 3 proves that the callback ran.
    float seen = -1;
    slider->onValueChanged = [&](float v) { seen = v; };
    // The track spans x 100 to 300, so 33 % along is 3.3, which rounds to 3.
    t.app().input->PointerDown({100 + 200 * 0.33f, 100});
    t.app().input->PointerUp({100 + 200 * 0.33f, 100});
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(slider->Value(), 3);

    auto* field = t.root().Add<eng::TextInput>("name");
    field->position = {200, 300};
    field->size = {300, 80};
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit = [&](const std::string& s) { ended = s; };
    t.Tap("name");
    EXPECT_TRUE(field->IsFocused());
    t.app().input->TextEntered("ふわ");
    // The limit counts characters, not bytes: "りん" fills it to four and the X is dropped.
    // Backspace then removes the whole "ん", three bytes in UTF-8.
    t.app().input->TextEntered("りんX");
    t.app().input->Backspace();
    // Submitting reports the final text and gives up the focus.
    t.app().input->Submit();
    EXPECT_EQ(ended, "ふわり");
    EXPECT_FALSE(field->IsFocused());
}
