/*
 * Builds a whole game in its own temporary folder and drives it by script. Folder, app and runner
 * are made in that order, each needing the one before, and are torn down in reverse. Input actions
 * turn the runner's false result into a non-fatal failure, so the test carries on.
 */
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <random>

#include "FuwarinGame.h"
#include "engine/NodePath.h"

namespace fs = std::filesystem;

TestApp::TestApp(Options options) {
    std::random_device rd;
    // Two random numbers keep tests running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("fuwarin-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    // A caller's own path may lie outside dir_; the destructor then leaves that file alone.
    prefsPath_ = options.prefsPath.empty() ? (dir_ / "prefs.db").string() : options.prefsPath;
    // The values go by position, so two swapped strings would still compile.
    eng::AppOptions appOptions{FUWARIN_ASSETS_DIR, prefsPath_,     options.language,
                               options.seed,       options.caFile, options.serverUrl};
    const eng::Vec2 screen{414, 736};
    auto platform = options.platform ? options.platform(screen) : eng::Platform::CreateHeadless(screen);
    app_ = std::make_unique<eng::App>(FuwarinGame(), std::move(appOptions), std::move(platform));
    runner_ = std::make_unique<eng::ScriptRunner>(*app_);
}

TestApp::~TestApp() {
    runner_.reset();
    app_.reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

eng::Node* TestApp::Find(const std::string& path) { return eng::FindNodeByPathSuffix(app_->Root(), path); }

void TestApp::Tap(const std::string& path) { EXPECT_TRUE(runner_->Tap(path)) << runner_->Error(); }

void TestApp::Drag(const std::string& from, const std::string& to) {
    EXPECT_TRUE(runner_->Drag(from, to)) << runner_->Error();
}

void TestApp::Type(const std::string& path, const std::string& text) {
    EXPECT_TRUE(runner_->Type(path, text)) << runner_->Error();
}

void TestApp::Script(const std::string& text) { EXPECT_TRUE(runner_->RunText(text)) << runner_->Error(); }

// A missing key and a stored empty text look the same here.
std::string TestApp::Stored(const std::string& key) { return app_->prefs->Get(key).value_or(""); }
