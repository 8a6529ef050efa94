#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The transition screen: a bar that fills in waitTime seconds and runs on to 1.1 before the
// handler fires (so after about 1.1 × waitTime), with a title and a random tip. The handler
// usually changes the screen behind it, which is uncovered one frame later.
class TranditionPanel : public eng::Node {
public:
    static constexpr float kEndScale = 1.1f;

    TranditionPanel();

    eng::Ref<eng::Image> bar;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Text> discText;
    std::vector<std::string> discList;
    std::vector<std::string> discList_en;
    float speed = 0;
    float progress = 0;
    eng::Vec2 vec{0, 1};
    std::function<void()> callback;

    void PanelInit(float waitTime, std::string titleString, std::function<void()> c);
    // Runs the pending handler at once, if any.
    void CallBackCheck();

private:
    void LoadTips();
    eng::Routine Progress();
    eng::RoutineHandle progressRoutine_;
};
