/*
 * Checks when eng::RedrawGate asks for a frame to be painted. NeedsRedraw is given a node tree,
 * and Drawn tells the gate that the frame it last saw was painted; until then the answer stays
 * true. One test applies a table of small changes, each to a fresh Screen, and the other covers a
 * frame that was never painted and one whose picture was lost.
 */
#include "engine/RedrawGate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace {

// Measures texts as nothing and draws nothing: the gate only needs the measures.
class NoRenderer final : public eng::Renderer {
public:
    void DrawSprite(const eng::Sprite&, const eng::SpriteDraw&) override {}
    void DrawText(std::string_view, const eng::TextDraw&) override {}
    void FillRect(eng::Rect, eng::Color) override {}
    eng::Vec2 MeasureText(std::string_view, float, float) override { return {}; }
    void PushClip(eng::Rect) override {}
    void PopClip() override {}
};

std::shared_ptr<eng::Sprite> Picture(uint32_t colour) {
    return eng::Sprite::FromPixels(2, 2, std::vector<uint32_t>(4, colour), "pic");
}

// The nodes belong to root, so the pointers are good only while the Screen lives. The image sits
// inside the clipping frame and the label directly under root, so a change to the clip and a
// change to the text touch different branches.
struct Screen {
    eng::Node root{"root"};
    eng::Image* image;
    eng::Text* label;
    eng::Node* frame;

    Screen() {
        frame = root.Add<eng::Node>("frame");
        frame->clip = true;
        frame->size = {200, 200};
        image = frame->Add<eng::Image>("image");
        image->sprite = Picture(0xFF0000FF);
        image->size = {50, 50};
        label = root.Add<eng::Text>("label");
        label->text = "idle";
        label->size = {100, 30};
    }
};

}  // namespace

TEST(RedrawGate, AnIdleFrameIsSkippedAndTheNextChangeIsDrawn) {
    struct Change {
        const char* what;
        std::function<void(Screen&)> apply;
    };
    const Change kChanges[] = {
        {"a picture moves by a hair", [](Screen& s) { s.image->position.x += 0.01f; }},
        {"a fade", [](Screen& s) { s.image->alpha = 0.99f; }},
        {"a tint", [](Screen& s) { s.image->color = eng::Color::Rgb(0x808080); }},
        {"a fill", [](Screen& s) { s.image->fillAmount = 0.5f; }},
        {"a text", [](Screen& s) { s.label->text = "busy"; }},
        {"a text's colour", [](Screen& s) { s.label->color = eng::Color::Rgb(0xFF0000); }},
        {"a node hidden", [](Screen& s) { s.image->SetActive(false); }},
        {"a node added", [](Screen& s) { s.root.Add<eng::Image>("new")->drawWhenEmpty = true; }},
        {"a clip moved", [](Screen& s) { s.frame->position.y += 1; }},
        {"a clip turned off", [](Screen& s) { s.frame->clip = false; }},
        // A new picture of the same size and name, maybe at the freed one's address.
        {"a picture replaced", [](Screen& s) { s.image->sprite = Picture(0x00FF00FF); }},
        {"the parent scaled",
         [](Screen& s) {
             s.root.scale = {1.5f, 1.5f};
         }},
    };
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        // A new tree and a new gate for each change, so that no case can pass because of what an
        // earlier one left behind.
        Screen screen;
        NoRenderer measure;
        eng::RedrawGate gate(measure);
        ASSERT_TRUE(gate.NeedsRedraw(screen.root)) << "the first frame is always drawn";
        gate.Drawn();
        // Three calls in a row with no Drawn between them: a skipped frame leaves the gate idle
        // and needs no report.
        for (int idle = 0; idle < 3; ++idle) EXPECT_FALSE(gate.NeedsRedraw(screen.root));
        change.apply(screen);
        EXPECT_TRUE(gate.NeedsRedraw(screen.root));
        // Drawn makes the changed tree the new basis for comparison; without it the check below
        // would still answer true.
        gate.Drawn();
        EXPECT_FALSE(gate.NeedsRedraw(screen.root)) << "idle again after the change";
    }
}

TEST(RedrawGate, AFrameNotYetDrawnOrLostIsDrawnAgain) {
    Screen screen;
    NoRenderer measure;
    eng::RedrawGate gate(measure);
    EXPECT_TRUE(gate.NeedsRedraw(screen.root));
    EXPECT_TRUE(gate.NeedsRedraw(screen.root)) << "recorded but never drawn";
    gate.Drawn();
    EXPECT_FALSE(gate.NeedsRedraw(screen.root));
    gate.Invalidate();
    EXPECT_TRUE(gate.NeedsRedraw(screen.root)) << "the window lost what it showed";
}
