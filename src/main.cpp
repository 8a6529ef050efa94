#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AssetsFolder.h"
#include "BattleCommands.h"
#include "CheckDataCommand.h"
#include "FuwarinGame.h"
#include "OwnServer.h"
#include "SaveFileCommands.h"
#include "engine/App.h"
#include "engine/ScriptRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "scenes/GameScenes.h"

namespace {

struct GlobalOptions {
    std::string assets = DefaultAssetsFolder();
    std::string prefs;
    int language = -1;
    uint64_t seed = 0;
    std::string server;
    std::string caFile;
    int width = 414;
    int height = 736;
    std::string scene;
};

std::unique_ptr<eng::App> MakeApp(const GlobalOptions& g, bool headless) {
    eng::AppOptions options{g.assets, g.prefs, g.language, g.seed, g.caFile, g.server};
    eng::Vec2 size{static_cast<float>(g.width), static_cast<float>(g.height)};
    const eng::GameInfo game = FuwarinGame();
    // Headless runs may take screenshots, which SDL's software renderer draws.
    auto platform = headless ? eng::SdlBackend::CreateHeadless(size, game) : eng::SdlBackend::CreateWindow(size, game);
    auto app = std::make_unique<eng::App>(game, std::move(options), std::move(platform));
    RegisterGameScenes(*app);
    std::string scene = g.scene.empty() ? FirstSceneName() : g.scene;
    if (!app->scenes->Has(scene)) throw std::runtime_error("no scene named " + scene);
    app->scenes->LoadScene(scene);
    return app;
}

// The window game plays online out of the box: without a server address it runs its own.
std::unique_ptr<OwnServer> OwnServerFor(GlobalOptions& g) {
    const std::string prefsFile = eng::Prefs::DefaultPath(FuwarinGame().folderName, "server");
    return OwnServer::StartUnlessSet(g.server, ThisProgram(), std::filesystem::path(prefsFile).parent_path().string());
}

int RunScript(eng::App& app, const std::string& script) {
    if (script.empty()) return 0;
    eng::ScriptRunner runner(app);
    if (runner.RunFile(script)) return 0;
    std::fprintf(stderr, "%s\n", runner.Error().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "Fuwarin Defense: a tower-defense game with collectible characters.\n"
        "Without a subcommand the game opens in a window."};
    cli.footer(
        "Scripts (run --script, screenshot --script) hold one action a line; blank lines and\n"
        "lines starting with # are skipped:\n"
        "  tap PATH                 press and release on the node (a click)\n"
        "  drag PATH PATH           drag from the first node and drop on the second\n"
        "  type PATH TEXT...        replace the text of an input node and end editing\n"
        "  wait SECONDS             run frames for that much unscaled time\n"
        "  frames N                 run N frames\n"
        "  screenshot FILE          render the current frame to a PNG\n"
        "  expect PATH visible      (or hidden) the node's active-in-hierarchy state\n"
        "  expect PATH text TEXT... the node's label shows exactly TEXT\n"
        "PATH is node names joined by \"/\", matched against the end of a node's full path; the\n"
        "first match in tree order wins. A failed expectation or a path that matches nothing\n"
        "stops the run with the script's line number and exit status 1.");
    cli.set_version_flag("--version", std::string("fuwarin ") + FUWARIN_VERSION);
    GlobalOptions g;
    cli.add_option("--assets", g.assets, "Folder of the game's data")->capture_default_str();
    cli.add_option("--prefs", g.prefs, "The player's preferences file (default under ~/.local/share/fuwarin/)");
    cli.add_option("--language", g.language, "System language number (22 Japanese, 10 English)");
    cli.add_option("--seed", g.seed, "Seed of the random source (0: from the clock)");
    cli.add_option("--server", g.server, "Base address of the game's web server");
    cli.add_option("--ca-file", g.caFile, "Extra trusted CA certificate for HTTPS");
    cli.add_option("--width", g.width, "Window width in pixels")->capture_default_str()->check(CLI::PositiveNumber);
    cli.add_option("--height", g.height, "Window height in pixels")->capture_default_str()->check(CLI::PositiveNumber);
    cli.add_option("--scene", g.scene,
                   "Open this scene instead of the start-up screen (PlatformCheck, Title, Home, ...)");

    auto* run = cli.add_subcommand("run", "Run the game for a while, optionally headless and scripted");
    bool headless = false;
    int frames = 0;
    float seconds = 0;
    std::string script;
    run->add_flag("--headless", headless, "No window, silent audio, fixed 1/36 s frames");
    run->add_option("--frames", frames, "Frames to run after the script");
    run->add_option("--seconds", seconds, "Seconds to run after the script");
    run->add_option("--script", script, "Script file to play")->check(CLI::ExistingFile);

    auto* shot = cli.add_subcommand("screenshot", "Render a frame to a PNG (after an optional script)");
    std::string out;
    std::string shotScript;
    shot->add_option("--out", out, "PNG file to write")->required();
    shot->add_option("--script", shotScript, "Script file to play first")->check(CLI::ExistingFile);

    AddCheckDataCommand(cli, g.assets);
    AddBattleCommands(cli, g.assets, g.language);
    AddSaveFileCommands(cli, g.prefs);

    CLI11_PARSE(cli, argc, argv);

    try {
        if (*run) {
            const bool plays = frames == 0 && seconds == 0 && script.empty() && !headless;
            // Declared before the game, so the server outlives it.
            const auto server = plays ? OwnServerFor(g) : nullptr;
            auto app = MakeApp(g, headless);
            app->RunFrames(1);
            if (int rc = RunScript(*app, script)) return rc;
            if (frames > 0) app->RunFrames(frames);
            if (seconds > 0) app->RunSeconds(seconds);
            if (plays) return app->Run();
            return 0;
        }
        if (*shot) {
            auto app = MakeApp(g, true);
            app->RunFrames(1);
            if (int rc = RunScript(*app, shotScript)) return rc;
            app->RunFrames(1);
            if (!app->Screenshot(out)) {
                std::fprintf(stderr, "could not write %s\n", out.c_str());
                return 1;
            }
            return 0;
        }
        const auto server = OwnServerFor(g);
        return MakeApp(g, false)->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
