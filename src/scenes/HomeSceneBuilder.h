#pragma once

#include <vector>

namespace eng {
class Node;
}

// Builds the Home scene: the controller, every screen in drawing order, the overlays on top,
// and the wiring between Home, the battle and the web side. Each of those knows only the
// layers below it, so whatever one asks of another is handed in here.
class HomeSceneBuilder {
public:
    // Makes the nodes; nothing starts, plays, is stored or is sent, so it can run ahead while
    // the start-up screen waits.
    static void Build(eng::Node& scene);
    // As Home comes on screen: the first run's record is stored, a save that failed is told,
    // and the Home start runs (music, the party screen, the opening talk, the web calls).
    static void Show(eng::Node& scene);
    // What Show opens of the built scene, for its first drawing to be made ready ahead.
    static std::vector<const eng::Node*> OpensFirst(const eng::Node& scene);
};
