#pragma once

#include <functional>

#include "engine/Node.h"

// The loading cover: shown while something runs, closed by a timer or by its caller.
class LoadingPanel : public eng::Node {
public:
    LoadingPanel();

    std::function<void()> callback;
    float waitTime = 0;

    // Shows the cover until SelfClose.
    void PanelInit();
    // Shows the cover and closes it after t seconds of game time.
    void PanelInit(float t);
    // Shows the cover, closes it after the last set waitTime, then runs cb.
    void PanelInit(std::function<void()> cb);
    // Runs the pending handler once, then hides the cover.
    void SelfClose();

private:
    void Show();
    eng::Routine CloseLater();
    eng::RoutineHandle timer_;
};
