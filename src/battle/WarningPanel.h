#pragma once

#include "engine/Node.h"

// The boss warning: a red band that blinks for three seconds and closes itself. Its sound is
// played by the spawner.
class WarningPanel : public eng::Node {
public:
    WarningPanel();

    static constexpr float kShowTime = 3;

    void PanelInit();
    void PlayWarningSE() {}
    void SelfClose() { SetActive(false); }
    void Update() override;

private:
    float shownTime_ = 0;
};
