#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The paged text window: one entry of a list per page, or a single message; a tap on the
// window turns the page or closes it.
class TextWindowPanel : public eng::Node {
public:
    TextWindowPanel();

    eng::Ref<eng::Text> talkText;
    eng::Ref<eng::Text> msgText;
    std::optional<std::vector<std::string>> gotTalkList;
    int count = 0;
    std::function<void()> myCallBack;

    void ShowText(std::vector<std::string> talkList);
    void ShowText_CallBack(std::vector<std::string> talkList, std::function<void()> callback);
    void ShowMsgText(std::string msg);
    void PressBoxButton();
    void SelfClose();

private:
    void ResetWindow();
};
