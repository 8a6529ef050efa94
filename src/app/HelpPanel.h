#pragma once

#include "engine/Node.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The keys of the game and the display settings (fullscreen, UI scale, attribute marks), over
// everything else. F1 or ? opens and closes it, Esc closes it; + and - step the UI scale on
// any screen. The panel itself stays shown to hear those keys; its page is what opens.
class HelpPanel : public eng::Node {
public:
    HelpPanel();

    eng::Ref<eng::Node> page;
    eng::Ref<eng::Button> fullscreenButton;
    eng::Ref<eng::Text> uiScaleText;
    eng::Ref<eng::Button> attributeMarksButton;

    void OpenPanel();
    void SelfClose();
    void PressFullscreenButton();
    void ChangeUiScale(int steps);
    void PressAttributeMarksButton();

    bool OnKey(eng::Key key, const eng::Input& input) override;
    // F11 may change the window while the page is open.
    void Update() override;

private:
    void BuildKeyRows(eng::Node* box);
    void BuildDisplayRows(eng::Node* box);
    void ShowDisplay();
};
