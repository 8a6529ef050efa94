#pragma once

#include <functional>

#include "ads/HouseAdvert.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

// The full-screen advert over everything: the picture on a dimmed screen and a close button
// that appears after a short countdown, shown in its place. Sizes are layout units of the game's reference width.
class InterstitialView : public eng::Node {
public:
    static constexpr int kCloseAfterSeconds = 3;

    InterstitialView();

    eng::Ref<eng::Image> cover;
    eng::Ref<eng::Button> advertImage;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Image> countdownBadge;
    eng::Ref<eng::Text> countdownText;

    // Shows the advert; the close button runs onClose, a click on the picture onClick.
    void Open(const HouseAdvert& advert, std::function<void()> onClose, std::function<void()> onClick);
    // Hides the advert; neither handler runs from then on.
    void Close();

    void Update() override { Layout(); }

private:
    void Layout();
    eng::Routine CountDown();
    // Runs a handler after closing, so the handler may open the next advert or drop this one.
    void CloseAndRun(std::function<void()> handler);

    std::function<void()> onClose_;
    std::function<void()> onClick_;
};
