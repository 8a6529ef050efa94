#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Button;
class Slider;
}  // namespace eng
class SaveFilePanel;
class TakeOverPanel;

// The settings: music and effect volumes, credits, other games, sharing, the take-over and
// the save file's export and import.
class SettingPanel : public eng::Node {
public:
    SettingPanel();

    eng::Ref<eng::Node> creditPanel;
    eng::Ref<eng::Node> otherGamePanel;
    eng::Ref<eng::Slider> bgmSlider;
    eng::Ref<eng::Slider> seSlider;
    eng::Ref<eng::Button> hikitugiButton;
    // What the take-over button opens; set by the scene's builder.
    eng::Ref<TakeOverPanel> takeOverPanel;
    eng::Ref<SaveFilePanel> saveFilePanel;

    void PanelInit();
    void SetBGMVolume();
    void SetSEVolume();
    void OpenCreditButton();
    void CloseCreditButton();
    void OpenOtherGamePanel();
    void CloseOtherGamePanel();
    void OpenStore(const std::string& url);
    void SelfClose();

private:
    void BuildCreditPanel();
    void BuildOtherGamePanel();
    void OpenTakeOver();
    void Share();
    static void ApplyVolumes();
};
