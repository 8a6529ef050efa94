#pragma once

#include "engine/Node.h"

namespace eng {
class Button;
class TextInput;
}  // namespace eng

// Restores a record issued on another device: player id and take-over password in, the record
// down, and back to the Title with the restored progress.
class DataLoadPanel : public eng::Node {
public:
    DataLoadPanel();

    eng::Ref<eng::Node> errorDialog;
    eng::Ref<eng::TextInput> inputField;    // the take-over password
    eng::Ref<eng::TextInput> idInputField;  // the player id
    eng::Ref<eng::Button> loadButton;
    eng::Ref<eng::Button> closeButton;

    void PanelInit();
    void CheckPassword();
    void LoadData();
    void CloseErrorDialog();
    void SelfClose();

private:
    static void Loaded(eng::Ref<DataLoadPanel> panel, int status);
};
