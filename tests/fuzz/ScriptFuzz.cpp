// Any script text through the script runner on a small screen of widgets: it runs or stops
// with an error naming the line, within a frame budget, and never writes a file.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/ScriptRunner.h"
#include "engine/Text.h"
#include "engine/TextInput.h"

namespace {

constexpr long kFrameBudget = 200;

eng::App& Game() {
    static std::unique_ptr<eng::App> app = [] {
        // The echo lines of the inputs would bury libFuzzer's report, which goes to stderr.
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
        const std::string prefs =
            (std::filesystem::temp_directory_path() / ("fuzz-script-" + std::to_string(::getpid()) + ".db")).string();
        eng::GameInfo game;
        game.referenceSize = {400, 400};
        auto made = std::make_unique<eng::App>(game, eng::AppOptions{".", prefs, 10, 1, "", ""},
                                               eng::Platform::CreateHeadless({400, 400}));
        auto* canvas = made->Root().Add<eng::Canvas>("Canvas");
        auto* panel = canvas->Add<eng::Node>("Panel");
        auto* button = panel->Add<eng::Button>("button");
        button->size = {100, 100};
        auto* label = panel->Add<eng::Text>("label");
        label->text = "hello";
        auto* input = panel->Add<eng::TextInput>("input");
        input->size = {200, 80};
        return made;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetSink([](eng::Log::Level, std::string_view) {}), true);
    (void)quiet;
    eng::App& app = Game();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Screenshots of this headless run draw nothing, so no input makes a file.
    eng::ScriptRunner runner(app);
    runner.LimitFrames(kFrameBudget);
    if (!runner.RunText(text, "fuzz") && runner.Error().rfind("fuzz:", 0) != 0) {
        std::fprintf(stderr, "a failed script names no line: %s\n", runner.Error().c_str());
        std::abort();
    }
    return 0;
}
