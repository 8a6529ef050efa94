/*
 * Builds the widgets of the screens as child nodes of a given parent, with shared sizes, colours
 * and fonts. Each picture is tried first; when it is missing, a generated rounded sprite in a
 * fallback colour takes its place, so a screen stays usable without art. Larger pieces are made
 * from smaller ones: DialogBox from Panel, Background from Cover, CloseButton from Button. Some
 * helpers find parts again by child name, so names such as "face", "ribbon" and "label" must not
 * change alone.
 */
#include "app/Ui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "data/LanguageSystem.h"
#include "engine/App.h"
#include "engine/CanvasFill.h"
#include "engine/CanvasStretch.h"
#include "engine/EdgeAnchor.h"
#include "engine/GridLayout.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace ui {

namespace {

// Antialiased coverage of a pixel centre by a rounded square of size n with radius r.
float Coverage(float x, float y, float n, float r) {
    // Clamping finds the nearest corner centre, or the point itself along the straight parts. It
    // needs r <= n - r, which n = 2r + 4 ensures. For r = 4, the pixel centre (0.5, 1.5) lies 4.30
    // from (4, 4), so its coverage is 0.20.
    float cx = std::clamp(x, r, n - r);
    float cy = std::clamp(y, r, n - r);
    float d = std::hypot(x - cx, y - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

struct Style {
    const char* art;  // nine-sliced button picture
    eng::Color fallback;
    eng::Color ink;
    eng::Color rim;  // outline of white captions, so they read on the light buttons too
};

// Gives the picture and the colours of a button style. The lemon button has dark text and a clear
// rim, which Button takes as no outline.
Style StyleOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return {"UI/button_pink", palette::kPink, eng::Color::White(), eng::Color::Rgb(0xb8466a, 0.9f)};
        case ButtonStyle::Secondary:
            return {"UI/button_sky", palette::kSky, eng::Color::White(), eng::Color::Rgb(0x2f7799, 0.9f)};
        case ButtonStyle::Accent:
            return {"UI/button_mint", palette::kMint, eng::Color::White(), eng::Color::Rgb(0x2f8a5f, 0.9f)};
        case ButtonStyle::Neutral:
            return {"UI/button_lemon", palette::kLemon, palette::kInk, eng::Color::Clear()};
        case ButtonStyle::Danger:
            return {"UI/button_red", palette::kDanger, eng::Color::White(), eng::Color::Rgb(0x992f2f, 0.9f)};
    }
    // Reached only by a value outside the enum, which then looks like Primary.
    return {"UI/button_pink", palette::kPink, eng::Color::White(), eng::Color::Rgb(0xb8466a, 0.9f)};
}

constexpr float kButtonArtBorder = 48;
constexpr float kPanelArtBorder = 64;
constexpr float kRibbonArtBorder = 60;

// Shows a nine-sliced picture of the art in an image; false when the picture is missing.
bool UseArt(eng::Image* image, const char* path, float border) {
    // Nothing is changed on failure, so callers can set a fallback before or after the call.
    // Success resets the colour to white, so a tint has to be applied afterwards.
    if (!image->SetSprite(path)) return false;
    image->sliceBorder = border;
    image->color = eng::Color::White();
    return true;
}

}  // namespace

bool IsJapanese() { return LanguageSystem::IsJapanese(); }

// The language is read at the time of the call, and the result is a copy: text already placed in a
// node does not follow a later switch.
std::string Tr(std::string_view ja, std::string_view en) { return std::string(IsJapanese() ? ja : en); }

std::shared_ptr<eng::Sprite> RoundedSprite(int radius) {
    // Shared while any image uses it; made again after the last one is gone.
    static std::map<int, std::weak_ptr<eng::Sprite>> cache;
    radius = std::max(radius, 1);
    // A missing or expired entry locks to null and the sprite is built again. The cache has no
    // lock of its own, so calls must stay on one thread.
    if (auto sprite = cache[radius].lock()) return sprite;
    // Two corners plus four pixels between them, which leaves a middle strip to stretch when the
    // border equals the radius.
    int n = radius * 2 + 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float a = Coverage(x + 0.5f, y + 0.5f, static_cast<float>(n), static_cast<float>(radius));
            // White with the coverage in the low byte as alpha, so the image's own colour decides
            // the tint. A coverage of 0.20 is stored as 51.
            pixels[static_cast<size_t>(y) * n + x] = 0xffffff00u | static_cast<uint32_t>(std::lround(a * 255));
        }
    }
    auto sprite = eng::Sprite::FromPixels(n, n, pixels, "ui/rounded" + std::to_string(radius));
    cache[radius] = sprite;
    return sprite;
}

void MakeRounded(eng::Image* image, int radius) {
    image->sprite = RoundedSprite(radius);
    image->sliceBorder = static_cast<float>(radius);
}

// Makes a panel of three layers: the node itself, which takes the taps and ends up clear, a shadow
// and a visible face. To recolour a panel later, change the "face" child, not the returned node.
eng::Image* Panel(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec2 position, eng::Color color,
                  int radius) {
    auto* panel = parent->Add<eng::Image>(std::move(name));
    panel->size = size;
    panel->position = position;
    panel->color = color;
    panel->raycastTarget = true;
    MakeRounded(panel, radius);
    // The shadow is a child drawn first, slightly below, so it moves and hides with the panel.
    auto* shadow = panel->Add<eng::Image>("shadow");
    shadow->size = size;
    shadow->position = {0, 14};
    shadow->color = palette::kShadow;
    MakeRounded(shadow, radius);
    auto* face = panel->Add<eng::Image>("face");
    face->size = size;
    face->color = color;
    const bool plainWhite = color == palette::kPanel;
    // The art is used only for the default colour, because UseArt would replace any other colour
    // with white.
    if (!plainWhite || !UseArt(face, "UI/panel", kPanelArtBorder)) MakeRounded(face, radius);
    panel->color = eng::Color::Clear();
    return panel;
}

eng::Image* DialogBox(eng::Node* parent, std::string name, eng::Vec2 size, std::string title, eng::Vec2 position) {
    auto* box = Panel(parent, std::move(name), size, position, palette::kPanel);
    // The heading sits on a ribbon across the panel's top edge.
    const float ribbonWidth = std::min(size.x - 80, 820.0f);
    auto* ribbon = box->Add<eng::Image>("ribbon");
    // The ribbon stretches sideways only: its border is half its height.
    ribbon->size = {ribbonWidth, 120};
    // Measured from the panel's centre with y downwards: the ribbon is 120 high and centred 40
    // below the top edge, so it stands out 20 above it.
    ribbon->position = {0, -size.y / 2 + 40};
    const bool art = UseArt(ribbon, "UI/ribbon_header", kRibbonArtBorder);
    if (!art) {
        ribbon->color = palette::kPink;
        MakeRounded(ribbon, 40);
    }
    // The band of the ribbon lies above its tails.
    auto* heading = Label(ribbon, "title", std::move(title), {ribbonWidth - 180, 90}, {0, art ? -8.0f : 0.0f},
                          kButtonText, eng::Color::White());
    heading->outline = 5;
    heading->outlineColor = eng::Color::Rgb(0xb0486c, 0.8f);
    return box;
}

// Lets a box made by Panel or DialogBox follow the canvas. Shadow and face have sizes of their
// own, so each needs its own stretch; the ribbon is tied to the top edge instead. Parts that are
// not found are skipped.
void GrowWithCanvas(eng::Node* panel) {
    for (const char* part : {"shadow", "face"}) {
        if (eng::Node* child = panel->Find(part)) child->Add<eng::CanvasStretch>();
    }
    if (eng::Node* ribbon = panel->Find("ribbon")) ribbon->Add<eng::EdgeAnchor>(eng::EdgeAnchor::Edge::Top);
    panel->Add<eng::CanvasStretch>();
}

eng::Image* Rect(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec2 position, eng::Color color) {
    auto* rect = parent->Add<eng::Image>(std::move(name));
    rect->size = size;
    rect->position = position;
    rect->color = color;
    // There is no sprite here, so without this flag the plain colour would not be drawn.
    rect->drawWhenEmpty = true;
    return rect;
}

eng::Image* Background(eng::Node* parent, std::string name, const std::string& spritePath) {
    auto* back = Cover(parent, std::move(name), palette::kBackground);
    // Cover takes taps, but a background lets them through unless the caller turns this on again.
    back->raycastTarget = false;
    if (back->SetSprite(spritePath)) {
        // Taller than the reference, so a tall window still shows the picture edge to edge.
        back->size = {kScreen.x * 1.25f, kScreen.y * 1.25f};
        back->color = eng::Color::White();
    }
    return back;
}

eng::Image* Framed(eng::Node* parent, std::string name, const std::string& spritePath, float border, eng::Vec2 size,
                   eng::Vec2 position, eng::Color fallback) {
    auto* image = parent->Add<eng::Image>(std::move(name));
    image->size = size;
    image->position = position;
    // Set first, so it remains as the tint of the rounded shape when the picture is missing.
    image->color = fallback;
    if (!UseArt(image, spritePath.c_str(), border)) MakeRounded(image, kPanelRadius);
    return image;
}

eng::Image* Cover(eng::Node* parent, std::string name, eng::Color color) {
    // Larger than the layout so that a window taller than the reference is covered too.
    auto* cover = Rect(parent, std::move(name), {kScreen.x * 3, kScreen.y * 3}, {}, color);
    // Taps stop at the cover and do not reach what lies behind it.
    cover->raycastTarget = true;
    cover->Add<eng::CanvasFill>();
    return cover;
}

eng::Text* Label(eng::Node* parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 position,
                 float fontSize, eng::Color color, eng::TextAlign align) {
    auto* label = parent->Add<eng::Text>(std::move(name));
    label->text = std::move(text);
    label->size = size;
    label->position = position;
    label->fontSize = fontSize;
    label->color = color;
    label->align = align;
    return label;
}

// A left-aligned label that starts at the top of its box, wraps, and shrinks its text when it
// would not fit.
eng::Text* Paragraph(eng::Node* parent, std::string name, std::string text, eng::Vec2 size, eng::Vec2 position,
                     float fontSize, eng::Color color) {
    auto* label =
        Label(parent, std::move(name), std::move(text), size, position, fontSize, color, eng::TextAlign::Left);
    label->valign = eng::TextVAlign::Top;
    label->wrap = true;
    label->shrinkToFit = true;
    return label;
}

eng::Button* Button(eng::Node* parent, std::string name, std::string caption, eng::Vec2 size, eng::Vec2 position,
                    std::function<void()> onClick, ButtonStyle style) {
    auto* button = parent->Add<eng::Button>(std::move(name));
    button->size = size;
    button->position = position;
    const Style look = StyleOf(style);
    // The border stays below half the height so that the top and bottom slices never overlap: a
    // height of 80 gives 36, and from about 107 upwards the full 48 is used.
    if (!UseArt(button, look.art, std::min(kButtonArtBorder, size.y * 0.45f))) {
        button->color = look.fallback;
        MakeRounded(button, std::min(kButtonRadius, static_cast<int>(size.y * 0.5f)));
    }
    // The art's glossy rim sits a little above centre.
    auto* label = Label(button, "label", std::move(caption), {size.x - 40, size.y}, {0, -4}, kButtonText, look.ink);
    label->shrinkToFit = true;
    if (look.rim.a > 0) {
        label->outline = 5;
        label->outlineColor = look.rim;
    }
    // An empty function adds no listener, so a caller may pass none and attach one later.
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

// Relies on the child name that Button gives its caption. A null button gives null.
eng::Text* ButtonLabel(eng::Button* button) { return button ? button->FindAs<eng::Text>("label") : nullptr; }

eng::Button* CloseButton(eng::Node* parent, std::string name, eng::Vec2 position, std::function<void()> onClick) {
    auto* button = Button(parent, std::move(name), "", {120, 120}, position, std::move(onClick), ButtonStyle::Neutral);
    button->BindKey(eng::Key::Escape);
    // The icon replaces the button art set by Button. It is drawn whole, hence no slice border,
    // and the colour goes back to white in case the fallback had tinted it.
    if (button->SetSprite("UI/icon_close")) {
        button->sliceBorder = 0;
        button->color = eng::Color::White();
        return button;
    }
    // Half of the 120 size, which makes a full circle.
    MakeRounded(button, 60);
    button->color = palette::kPanelSoft;
    ButtonLabel(button)->text = "×";
    ButtonLabel(button)->fontSize = 72;
    return button;
}

// Can be called again on the same image: both outcomes set colour and border, so nothing is left
// over from the picture shown before. An empty path goes straight to the fallback, and the result
// tells which one is shown.
bool SetPicture(eng::Image* image, const std::string& spritePath, eng::Color fallback) {
    if (!spritePath.empty() && image->SetSprite(spritePath)) {
        image->color = eng::Color::White();
        image->sliceBorder = 0;
        return true;
    }
    image->color = fallback;
    MakeRounded(image, kChipRadius);
    return false;
}

eng::Image* ScreenPicture(eng::Node* parent, std::string name, const std::string& spritePath, eng::Color fallback) {
    auto* picture = Picture(parent, std::move(name), spritePath, kScreen, {}, fallback);
    picture->Add<eng::CanvasFill>();
    return picture;
}

eng::Image* Picture(eng::Node* parent, std::string name, const std::string& spritePath, eng::Vec2 size,
                    eng::Vec2 position, eng::Color fallback) {
    auto* image = parent->Add<eng::Image>(std::move(name));
    image->size = size;
    image->position = position;
    image->preserveAspect = true;
    SetPicture(image, spritePath, fallback);
    return image;
}

eng::TextInput* Input(eng::Node* parent, std::string name, std::string placeholder, eng::Vec2 size,
                      eng::Vec2 position) {
    auto* input = parent->Add<eng::TextInput>(std::move(name));
    input->size = size;
    input->position = position;
    input->color = palette::kPanelSoft;
    // The border is limited to less than half the height, as in Button, so low fields keep their
    // corners apart.
    if (!UseArt(input, "UI/panel_cream", std::min(kPanelArtBorder, size.y * 0.45f))) MakeRounded(input, kButtonRadius);
    input->SetPlaceholder(placeholder);
    if (eng::Text* label = input->Label()) {
        label->fontSize = kBodyText;
        label->color = palette::kInk;
    }
    return input;
}

eng::Slider* Slider(eng::Node* parent, std::string name, float minValue, float maxValue, eng::Vec2 size,
                    eng::Vec2 position) {
    auto* slider = parent->Add<eng::Slider>(std::move(name));
    slider->size = size;
    slider->position = position;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->wholeNumbers = true;
    // A light track: the art's bar back is dark, for hit points over the field.
    slider->color = palette::kFrame;
    MakeRounded(slider, static_cast<int>(size.y / 2));
    const float border = std::min(18.0f, size.y / 2);
    if (eng::Image* fill = slider->Fill()) {
        if (!UseArt(fill, "UI/bar_fill", border)) MakeRounded(fill, kChipRadius);
        // Applied after UseArt, which sets white, so the pink tints the art as well as the rounded
        // fallback.
        fill->color = palette::kPink;
    }
    if (eng::Image* handle = slider->Handle()) {
        // A white knob with a pink ring.
        const float knob = size.y * 2.2f;
        handle->size = {knob, knob};
        handle->color = palette::kPink;
        MakeRounded(handle, static_cast<int>(knob / 2));
        auto* inner = handle->Add<eng::Image>("knob");
        // The ring is 12 wide on each side: a height of 40 gives a knob of 88 and an inner disc of
        // 64. The height must be above 11, or the inner size turns negative.
        inner->size = {knob - 24, knob - 24};
        inner->color = eng::Color::White();
        MakeRounded(inner, static_cast<int>((knob - 24) / 2));
    }
    return slider;
}

// Builds a scroll view with a grid inside its content and returns both. Entries belong in the
// grid, which places them in look.columns columns.
ScrollList List(eng::Node* parent, std::string viewName, eng::Vec2 size, eng::Vec2 position, const ListLook& look) {
    auto* view = parent->Add<eng::ScrollView>(std::move(viewName));
    view->size = size;
    view->position = position;
    auto* grid = view->Content()->Add<eng::GridLayout>("contentParent");
    grid->constraintCount = look.columns;
    grid->cellSize = look.cellSize;
    grid->spacing = look.spacing;
    grid->paddingTop = grid->paddingBottom = look.padding;
    grid->childAlignment = eng::GridLayout::Alignment::UpperCenter;
    grid->size.x = size.x;
    // With the pivot at the top centre, the grid grows downwards as rows are added.
    grid->pivot = {0.5f, 0};
    return {view, grid};
}

// Accepts null, so callers can pass a reference that may be empty without testing it.
void SetActive(eng::Node* node, bool active) {
    if (node) node->SetActive(active);
}

std::string GroupDigits(long long value) {
    // Negating as unsigned also works for the smallest long long, whose positive value does not
    // fit in the signed type.
    std::string digits =
        std::to_string(value < 0 ? -static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
    std::string out;
    // Digits before the first full group of three. For 1234567 this is 1, so commas go before
    // indexes 1 and 4, giving 1,234,567. For 123456 it is 0, and the i > 0 test prevents a leading
    // comma.
    int lead = static_cast<int>(digits.size()) % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace ui
