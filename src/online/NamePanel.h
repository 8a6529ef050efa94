#pragma once

#include "engine/Node.h"

namespace eng {
class Button;
class TextInput;
}  // namespace eng
class DataLoadPanel;

// The first-run name entry: stores the name and a new player id, registers the player with the
// server, and then goes to the Title whatever the answer.
class NamePanel : public eng::Node {
public:
    static constexpr int kNameLimit = 10;  // characters

    NamePanel();

    eng::Ref<eng::TextInput> inputField;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Button> hikitugiButton;
    // What the restore button opens; set by the scene's builder.
    eng::Ref<DataLoadPanel> dataLoadPanel;

    void PanelInit();
    void InputCheck();
    void PressDecideButton();

private:
    static void Registered(int status);
    void OpenDataLoad();
};
