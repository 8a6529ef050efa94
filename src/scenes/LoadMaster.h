#pragma once

#include "engine/Node.h"

// The controller of the start-up screen: it builds the Home scene ahead and, after a short
// wait, shows it, so a fresh install reaches Home before it has ever shown the Title.
class LoadMaster : public eng::Node {
public:
    static constexpr float kWaitTime = 1.2f;

    LoadMaster() : eng::Node("LoadMaster") {}

    void Start() override;

    // Builds the start-up screen.
    static void BuildScene(eng::Node& scene);

private:
    eng::Routine LoadHome();
};
