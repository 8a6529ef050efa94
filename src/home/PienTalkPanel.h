#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "home/TextController.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class StoryMaster;

// The story talk: a full-screen scene of up to three pictures and a line that types itself.
// Taps complete or advance the lines; the tap after the last line closes it and runs the
// follow-up the caller passed in. The speaker, the character of the right-hand picture, is named
// on a plate above the line; a line without that picture is narration.
class PienTalkPanel : public eng::Node {
public:
    PienTalkPanel();

    std::vector<std::shared_ptr<StoryMaster>> storyMasterList;
    TextController textController;
    eng::Ref<eng::Image> enemyImage0;
    eng::Ref<eng::Image> enemyImage1;
    eng::Ref<eng::Image> myImage0;
    eng::Ref<eng::Image> speakerPlate;
    eng::Ref<eng::Text> speakerNameText;
    bool IsTextPush = false;
    std::function<void()> callback;

    void PanelInit(int storyNum, std::function<void()> ca);
    // Types the lines of storyMasterList from the first, with its pictures.
    void StartText();
    // The rows of a story, in table order, from the Home controller's story table.
    static std::vector<std::shared_ptr<StoryMaster>> StoryRows(int storyNum);
    void PushText() { IsTextPush = true; }
    void SetStoryImage(int talkNum);
    // The display name of the character whose picture a story column names; empty for none.
    static std::string SpeakerName(const std::string& picture);
    void SelfClose();
    void Update() override;
};
