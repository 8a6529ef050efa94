#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Prefs.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The screen shown instead of the game when the preferences file cannot be used: it names
// the file and the cause, and offers Retry and Quit. A damaged file may also be started
// over, which first puts the file aside under a name that says so; nothing is ever written
// into the damaged file.
class StoreErrorPanel : public eng::Node {
public:
    StoreErrorPanel();

    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::Button> retryButton;
    eng::Ref<eng::Button> quitButton;
    eng::Ref<eng::Button> startOverButton;

    // Fills the screen from the store's current fault.
    void PanelInit();
    // Fills the screen for a file that failed with that fault.
    void Show(const std::string& file, eng::Prefs::Fault fault);
    void PressRetryButton();
    void PressQuitButton();
    void PressStartOverButton();

    // Builds the scene of this screen.
    static void BuildScene(eng::Node& scene);

private:
    void Continue();
};
