#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/App.h"
#include "engine/NodePath.h"
#include "engine/ScriptRunner.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

// One launch of the whole game, headless, on a preferences file that outlives it as the
// player's does: the start-up scene first, then whatever the scripts and taps lead to.
class GameLaunch {
public:
    GameLaunch(const std::string& prefsPath, int language, const std::string& serverUrl) {
        TestApp::Options options;
        options.prefsPath = prefsPath;
        options.language = language;
        options.serverUrl = serverUrl;
        app = std::make_unique<TestApp>(options);
        RegisterGameScenes(app->app());
        app->app().scenes->LoadScene(FirstSceneName());
        app->Frames(1);
    }

    // Plays a script of tests/scripts.
    bool Play(const std::string& script) {
        eng::ScriptRunner runner(app->app());
        bool ok = runner.RunFile(std::string(FUWARIN_TEST_DIR) + "/scripts/" + script);
        error = runner.Error();
        return ok;
    }
    bool PlayText(const std::string& text) {
        eng::ScriptRunner runner(app->app());
        bool ok = runner.RunText(text);
        error = runner.Error();
        return ok;
    }

    // Runs frames until the condition holds. Web answers arrive in real time while headless
    // frames do not take any, so this waits by the clock on the wall, at most realSeconds.
    bool Until(const std::function<bool()>& condition, double realSeconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool UntilVisible(const std::string& path, double realSeconds = 20) {
        return Until([&] { return eng::FindNodeByPathSuffix(app->root(), path, true) != nullptr; }, realSeconds);
    }

    std::unique_ptr<TestApp> app;
    std::string error;
};
