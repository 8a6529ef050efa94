#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Text;
class TextInput;
}  // namespace eng
class ConfirmPanel;

// Export and import of the save record as a file, from the settings: the file's path (by
// default in the player's documents folder), and for an import what the file holds and a
// question before it replaces the player's record. A refused file changes nothing.
class SaveFilePanel : public eng::Node {
public:
    enum class Mode { Export, Import };

    SaveFilePanel();

    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::TextInput> pathInput;
    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::Button> actionButton;
    eng::Ref<ConfirmPanel> importConfirmPanel;

    void PanelInit(Mode mode);
    void PressAction();
    void SelfClose();

private:
    void Export();
    void Import();
    void Replace(const std::string& recordText);

    Mode mode_ = Mode::Export;
};
