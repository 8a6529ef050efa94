#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

// The one-time request to rate the game in the store, once the third map is well under way.
// It is marked as shown (and saved) the moment it appears, so it never comes back, whatever
// the player answers.
class ReviewPanel : public eng::Node {
public:
    static constexpr int kReviewMap = 2;
    // Stages of the third map to clear before the request is due.
    static constexpr int kReviewStage = 10;

    ReviewPanel();

    // Opens an address outside the game; the system's URL opener unless replaced.
    std::function<bool(const std::string&)> openUrl;

    // Shows the request when due; removes it for good once it has been shown.
    void PanelInit();
    // The rate button: the store page of the settings, then the dialog goes.
    void OpenStoreUrl();
    // The close button.
    void SelfClose();
};
