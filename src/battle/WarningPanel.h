#pragma once

#include <memory>

#include "engine/Clock.h"
#include "engine/Node.h"

// The boss warning: a red band that blinks for three seconds and closes itself. Its sound is
// played by the spawner.
class WarningPanel : public eng::Node {
public:
    explicit WarningPanel(std::shared_ptr<const eng::TimeSource> clock = nullptr);

    // The battle's clock, which paces the panel.
    std::shared_ptr<const eng::TimeSource> timeSource;

    static constexpr float kShowTime = 3;

    void PanelInit();
    void PlayWarningSE() {}
    void SelfClose() { SetActive(false); }
    void Update() override;

private:
    float shownTime_ = 0;
};
