#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {
class Text;
}

// The developer's panel: clears the next stage of the highest open map without playing it.
// It stays out of normal play: the Home scene offers its button only to a developer.
class DebugPanel : public eng::Node {
public:
    // A map whose cleared stages pass this opens the next one.
    static constexpr int kOpenNextMapAfter = 18;

    DebugPanel();

    eng::Ref<eng::Text> progressText;

    // Closes the panel at once; the Home scene's builder calls it when it lays the panel out.
    void PanelInit();
    // The developer's button.
    void OpenPanel();
    // Adds a cleared stage to the highest open map, opening the next map past the eighteenth.
    // It changes the record in memory only and refreshes no other screen.
    void PressStageClear();
    // Hides the panel and keeps what it changed.
    void SelfClose();

    // The panel's line on the highest open map and its cleared stages.
    static std::string ProgressLine();
};
