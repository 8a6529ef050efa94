#pragma once

namespace eng {
class Node;
}

// Builds the Home scene: the controller, every screen in drawing order, the overlays on top,
// and the wiring between Home, the battle and the web side. Each of those knows only the
// layers below it, so whatever one asks of another is handed in here.
class HomeSceneBuilder {
public:
    static void Build(eng::Node& scene);
};
