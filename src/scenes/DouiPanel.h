#pragma once

#include "engine/Node.h"

// The Title's agreement panel: the terms of use and the privacy policy, and the button that
// accepts both and enters Home.
class DouiPanel : public eng::Node {
public:
    DouiPanel();

    eng::Ref<eng::Node> puraporiPanel;
    eng::Ref<eng::Node> kiyakuPanel;

    void PressPuraporiStartButton();
    void OpenKiyaku();
    void OpenPurapori();
    void CloseChild();
    void SelfClose();

private:
    eng::Node* BuildPage(const char* name, const std::string& title, const std::string& body);
};
