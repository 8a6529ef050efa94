#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameInfo.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/SystemInfo.h"
#include "engine/WindowMemory.h"

namespace eng {

class Audio;

struct AppOptions {
    std::string assetsDir;
    std::string prefsPath;         // empty: the default profile file in the game's folder
    int language = -1;             // -1: from the locale
    uint64_t seed = 0;             // 0: from the clock
    std::string caFile;            // extra trusted CA for HTTPS
    std::string serverUrl;         // the game's web server; empty: the game's own setting
    bool rememberWindow = false;   // the window's shape is restored from and kept in the store
    bool windowSizeGiven = false;  // the command line set the window's size, which then wins
};

// The running game: one frame loop over one node tree, and the services every node reaches
// through App::Get(). Exactly one exists at a time.
//
// F11, when no node takes it, toggles fullscreen.
//
// One frame: input, web completions, the unseen drawing of a part of a scene built ahead,
// Update of every active node (parents first, in tree order), routines whose wait ended,
// queued destruction and scene change, then drawing.
class App {
public:
    App(GameInfo game, AppOptions options, std::unique_ptr<Platform> platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Get();
    static bool Exists();

    Node& Root() { return *root_; }
    Platform& GetPlatform() { return *platform_; }
    Audio& GetAudio();
    const AppOptions& Options() const { return options_; }
    const GameInfo& Game() const { return game_; }

    Clock clock;
    RoutineScheduler routines;
    Resources resources;
    SystemInfo system;
    Random random;
    Http http;
    // Held exclusively for the life of the process: a second copy of the game on the same
    // file finds it AlreadyRunning and never writes to it.
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Input> input;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<WindowMemory> window;

    // Runs one frame; false once the platform asked to quit.
    bool Frame();
    // Runs frames until quit; the window's main loop.
    int Run();
    void RunFrames(int count);
    void RunSeconds(float unscaledSeconds);
    void Quit() { quit_ = true; }

    // Closes the preferences store and opens its file again (after the player fixed what
    // kept it from opening); true when it is open now.
    bool ReopenPrefs();

    void QueueDestroy(Node* node);
    bool Screenshot(const std::string& file);

private:
    void UpdateTree(Node& node);
    void UpdateChildren(Node& node);
    void DestroyQueued();

    GameInfo game_;
    AppOptions options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Node> root_;
    std::vector<Ref<Node>> destroyQueue_;
    std::vector<Node*> updateStack_;
    bool quit_ = false;
    static App* current_;
};

}  // namespace eng
