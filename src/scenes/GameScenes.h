#pragma once

#include <string>

namespace eng {
class App;
}

// Registers every scene of the game with the app's scene manager.
void RegisterGameScenes(eng::App& app);
// The scene the game opens on.
std::string FirstSceneName();
// The scene shown instead when the preferences file cannot be used.
std::string StoreErrorSceneName();
