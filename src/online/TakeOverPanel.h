#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// Issues a take-over code on the old device: the record goes up under the player id and a
// fresh password, which the panel then shows at every Home start.
class TakeOverPanel : public eng::Node {
public:
    static constexpr float kEnableDelay = 5;

    TakeOverPanel();

    eng::Ref<eng::Button> takeOverButton;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Node> takeOveredPanel;
    eng::Ref<eng::Node> errorPanel;
    eng::Ref<eng::Text> passwordText;
    eng::Ref<eng::Text> userIdText;
    // Why the issue button cannot be pressed yet; hidden while it can.
    eng::Ref<eng::Text> reasonText;

    void PanelInit();
    void CheckTakeOvered();
    void PressTakeOverButton();
    void EnableTakeOverButton();
    void OpenTakeOveredPanel();
    void OpenErrorPanel();
    void SelfClose();
    void ErrorCloseButton();

private:
    static void Uploaded(eng::Ref<TakeOverPanel> panel, int status);
    void ShowReason(const std::string& reason);
    eng::RoutineHandle enableRoutine_;
};
