/*
 * Draws a full-screen advert and reports how the player left it. Open stores the two handlers,
 * shows the node and starts the countdown that holds back the close button; either button then
 * goes through CloseAndRun, which hides the view before its handler runs. Layout is repeated on
 * each update, so the advert follows a change of screen size.
 */
#include "ads/InterstitialView.h"

#include <algorithm>
#include <string>

#include "app/Ui.h"
#include "engine/App.h"

namespace {
constexpr float kPictureShare = 0.86f;  // of the screen's width and height
constexpr float kCloseMargin = 90;
}  // namespace

InterstitialView::InterstitialView() : eng::Node("InterstitialView") {
    cover = ui::Rect(this, "cover", ui::kScreen, {}, eng::Color::Rgb(0x1e1624, 0.86f));
    // Nothing below the advert takes a tap while it shows.
    cover->raycastTarget = true;
    advertImage = Add<eng::Button>("advertImage");
    advertImage->preserveAspect = true;
    // The handler is passed by value, so the copy survives Close, which empties onClick_ and
    // onClose_.
    advertImage->AddListener([this] { CloseAndRun(onClick_); });
    closeButton = ui::CloseButton(this, "closeButton", {}, [this] { CloseAndRun(onClose_); });
    countdownBadge = ui::Rect(this, "countdownBadge", {120, 120}, {}, ui::palette::kPanelSoft);
    ui::MakeRounded(countdownBadge.get(), 60);
    countdownText = ui::Label(countdownBadge.get(), "countdownText", "", {120, 120}, {}, ui::kHeadingText);
    SetActive(false);
}

void InterstitialView::Open(const HouseAdvert& advert, std::function<void()> onClose, std::function<void()> onClick) {
    onClose_ = std::move(onClose);
    onClick_ = std::move(onClick);
    advertImage->SetSprite(advert.picture);
    SetActive(true);
    Layout();
    StartRoutine(CountDown());
}

void InterstitialView::Close() {
    onClose_ = nullptr;
    onClick_ = nullptr;
    // A full-screen picture is large; it goes with its advert.
    advertImage->sprite = nullptr;
    SetActive(false);
}

void InterstitialView::CloseAndRun(std::function<void()> handler) {
    Close();
    if (handler) handler();
}

eng::Routine InterstitialView::CountDown() {
    closeButton->SetActive(false);
    countdownBadge->SetActive(true);
    // With kCloseAfterSeconds at 3, the badge reads 3, 2, 1 for a second each before the close
    // button replaces it.
    for (int left = kCloseAfterSeconds; left > 0; --left) {
        countdownText->text = std::to_string(left);
        // Real time: the countdown is the player's, whatever the game's clock does.
        co_await eng::WaitUnscaled(1);
    }
    countdownBadge->SetActive(false);
    closeButton->SetActive(true);
}

void InterstitialView::Layout() {
    const eng::Vec2 screen = eng::App::Get().system.ScreenSize();
    // The smaller ratio keeps the reference area fully visible. A screen of twice its width and
    // three times its height gives s = 2, and size becomes the reference width by 1.5 times its
    // height, which covers the screen exactly.
    const float s = std::min(screen.x / ui::kScreen.x, screen.y / ui::kScreen.y);
    // A screen without width or height would lead to a division by zero below.
    if (s <= 0) return;
    scale = {s, s};
    position = screen * 0.5f;
    size = screen / s;
    cover->size = size;
    advertImage->size = size * kPictureShare;
    // The origin is the centre and y grows downwards, so this is the top right corner.
    closeButton->position = {size.x * 0.5f - kCloseMargin, -size.y * 0.5f + kCloseMargin};
    countdownBadge->position = closeButton->position;
}
