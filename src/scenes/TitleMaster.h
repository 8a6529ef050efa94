#pragma once

#include "engine/Node.h"

namespace eng {
class Text;
}
class DouiPanel;

// The controller of the Title scene: the version line, the title music and the start button,
// which enters Home once the terms are accepted and shows the agreement panel until then.
class TitleMaster : public eng::Node {
public:
    static constexpr int kTitleMusic = 6;

    TitleMaster() : eng::Node("TitleMaster") {}

    eng::Ref<DouiPanel> douiPanel;
    eng::Ref<eng::Text> versionText;

    void Start() override;
    void PressStartButton();
    void OpenDoiuPanel();

    // Builds the Title scene.
    static void BuildScene(eng::Node& scene);
};
