#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/ScriptRunner.h"

// A headless app for tests: the game's names and shipped assets, a fresh preferences file in a
// temporary folder (removed afterwards), fixed 1/36 s frames and a fixed seed.
class TestApp {
public:
    struct Options {
        int language = 10;
        uint64_t seed = 12345;
        std::string prefsPath;  // empty: a new temporary file
        std::string serverUrl;
        std::string caFile;
        // Makes the platform for a screen size; by default headless, taking no screenshots.
        std::function<std::unique_ptr<eng::Platform>(eng::Vec2)> platform;
    };

    TestApp() : TestApp(Options{}) {}
    explicit TestApp(Options options);
    ~TestApp();

    eng::App& app() { return *app_; }
    eng::Node& root() { return app_->Root(); }
    const std::string& prefsPath() const { return prefsPath_; }
    const std::filesystem::path& tempDir() const { return dir_; }

    void Frames(int count) { app_->RunFrames(count); }
    void Seconds(float seconds) { app_->RunSeconds(seconds); }
    eng::Node* Find(const std::string& path);
    template <class T>
    T* FindAs(const std::string& path) {
        return dynamic_cast<T*>(Find(path));
    }
    // Script actions; they fail the current test with the runner's message.
    void Tap(const std::string& path);
    void Drag(const std::string& from, const std::string& to);
    void Type(const std::string& path, const std::string& text);
    void Script(const std::string& text);
    // The raw text stored under a preferences key (empty if none).
    std::string Stored(const std::string& key);

private:
    std::filesystem::path dir_;
    std::string prefsPath_;
    std::unique_ptr<eng::App> app_;
    std::unique_ptr<eng::ScriptRunner> runner_;
};
