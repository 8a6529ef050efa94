#pragma once

#include <memory>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace eng {
class Text;
}

// The banner that announces each infinite stage, closing itself after a few seconds.
class MugenStageTextPanel : public eng::Node {
public:
    explicit MugenStageTextPanel(std::shared_ptr<const eng::TimeSource> clock = nullptr);

    // The battle's clock, which paces the panel.
    std::shared_ptr<const eng::TimeSource> timeSource;

    static constexpr float kShowTime = 3;

    eng::Ref<eng::Text> mugenStageText;

    void PanelInit(int stageNum);
    void SelfClose() { SetActive(false); }
    void Update() override;

private:
    float shownTime_ = 0;
};
