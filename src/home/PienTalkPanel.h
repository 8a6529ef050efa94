#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "home/TextController.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class StoryMaster;

// The story talk: a full-screen scene of up to three pictures and a line that types itself.
// Taps complete or advance the lines; the tap after the last line closes it and runs the
// follow-up the caller passed in. Skip ends the scene at once the same way.
class PienTalkPanel : public eng::Node {
public:
    PienTalkPanel();

    std::vector<std::shared_ptr<StoryMaster>> storyMasterList;
    TextController textController;
    eng::Ref<eng::Image> enemyImage0;
    eng::Ref<eng::Image> enemyImage1;
    eng::Ref<eng::Image> myImage0;
    eng::Ref<eng::Button> skipButton;
    bool IsTextPush = false;
    std::function<void()> callback;

    void PanelInit(int storyNum, std::function<void()> ca);
    // Types the lines of storyMasterList from the first, with its pictures.
    void StartText();
    // The rows of a story, in table order, from the Home controller's story table.
    static std::vector<std::shared_ptr<StoryMaster>> StoryRows(int storyNum);
    void PushText() { IsTextPush = true; }
    void SetStoryImage(int talkNum);
    void SelfClose();
    // Stops the typing and closes, running the follow-up once.
    void PressSkip();
    void Update() override;
};
