#pragma once

#include "engine/Node.h"

namespace eng {
class Button;
}

// The one-time present of 1000 crystals for clearing the tenth stage of the first map. The
// party screen's opening asks it; once received it removes itself for good.
class PresentPanel : public eng::Node {
public:
    static constexpr int kPresentCrystal = 1000;
    // Stages of map 0 to clear before the present is due.
    static constexpr int kPresentStage = 10;

    PresentPanel();

    eng::Ref<eng::Button> receiveButton;

    // Shows the dialog when the present is due; removes it for good once it has been received.
    void PanelInit();
    // The receive button: the crystals and the flag are saved together, in one write.
    void SelfClose();

    // The crystals after the present; a sum past the int limit stays at the limit.
    static int CrystalAfterPresent(int crystal);
};
