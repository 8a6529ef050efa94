/*
 * Reads the command line and starts the game in a window, as a scripted or timed run, or for a
 * single screenshot. Options are first bound to a GlobalOptions, then parsed, then the data folder
 * is checked, and only after that is an App built by MakeApp. Interactive play also gets a server
 * from OwnServerFor, which has to run before MakeApp because the app copies the server address.
 * Exceptions from the data check onwards end in one error line and exit status 1.
 */
#include <CLI/CLI.hpp>

#include <climits>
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
#include "NumberChecks.h"
#include "OwnServer.h"
#include "SaveFileCommands.h"
#include "app/StoreFaultText.h"
#include "engine/App.h"
#include "engine/ScriptRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "scenes/GameScenes.h"

namespace {

// CLI11 keeps references to these fields and writes them while parsing, so the object must stay in
// place until then. The initial values are what an absent option leaves.
struct GlobalOptions {
    std::string assets = DefaultAssetsFolder();
    std::string prefs;
    // Outside the accepted 0 to 42, so it can only mean that no language was given.
    int language = -1;
    uint64_t seed = 0;
    std::string server;
    std::string caFile;
    int width = 414;
    int height = 736;
    bool sizeGiven = false;
    std::string scene;
};

constexpr int kMaxWindowSide = 16384;

// The range checks run during parsing, so a width of 0 or 20000 is turned down before a window is
// created.
void AddGlobalOptions(CLI::App& cli, GlobalOptions& g) {
    cli.add_option("--assets", g.assets, "Folder of the game's data")->capture_default_str();
    cli.add_option("--prefs", g.prefs, "The player's preferences file (default under ~/.local/share/fuwarin/)");
    cli.add_option("--language", g.language,
                   "System language number 0..42 (22 Japanese, 10 English; any other shows English; "
                   "by default from the locale)")
        ->check(CLI::Range(0, 42));
    cli.add_option("--seed", g.seed, "Seed of the random source (0: from the clock; simulate: 0 plays seed 1)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--server", g.server, "Base address of the game's web server");
    cli.add_option("--ca-file", g.caFile, "Extra trusted CA certificate for HTTPS");
    cli.add_option("--width", g.width, "Window width in pixels")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxWindowSide));
    cli.add_option("--height", g.height, "Window height in pixels")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxWindowSide));
    cli.add_option("--scene", g.scene,
                   "Open this scene instead of the start-up screen (PlatformCheck, Title, Home, ...)");
}

// A store that cannot be used never starts a game over it. A window shows the error screen;
// everywhere else the one line goes to stderr and the program ends with status 1.
std::unique_ptr<eng::App> MakeApp(const GlobalOptions& g, bool headless, bool errorScreen) {
    // Filled by position, so the order here must match the fields of AppOptions.
    eng::AppOptions options{g.assets, g.prefs, g.language, g.seed, g.caFile, g.server};
    options.rememberWindow = !headless;
    options.windowSizeGiven = g.sizeGiven;
    eng::Vec2 size{static_cast<float>(g.width), static_cast<float>(g.height)};
    const eng::GameInfo game = FuwarinGame();
    // Headless runs may take screenshots, which SDL's software renderer draws.
    auto platform = headless ? eng::SdlBackend::CreateHeadless(size, game) : eng::SdlBackend::CreateWindow(size, game);
    auto app = std::make_unique<eng::App>(game, std::move(options), std::move(platform));
    RegisterGameScenes(*app);
    std::string scene = g.scene.empty() ? FirstSceneName() : g.scene;
    // An unknown name throws before the store is looked at; main prints the message and returns 1.
    if (!app->scenes->Has(scene)) throw std::runtime_error("no scene named " + scene);
    // A null result is possible only with errorScreen false and another scene asked for. In the
    // other cases the error scene replaces the requested one and the app is still returned.
    if (!app->prefs->IsOpen()) {
        std::fprintf(stderr, "error: %s\n",
                     StoreFaultText::CommandLine(app->prefs->Path(), app->prefs->GetFault()).c_str());
        // Asked for by name, the error screen is what a screenshot shows.
        if (!errorScreen && scene != StoreErrorSceneName()) return nullptr;
        scene = StoreErrorSceneName();
    }
    app->scenes->LoadScene(scene);
    return app;
}

// The window game plays online out of the box: without a server address it runs its own, with
// the house adverts of the source tree when it runs from one.
std::unique_ptr<OwnServer> OwnServerFor(GlobalOptions& g) {
    // Only the folder of this path is used, as the place handed to the server for its own files.
    const std::string prefsFile = eng::Prefs::DefaultPath(FuwarinGame().folderName, "server");
    const std::filesystem::path adverts = std::filesystem::path(g.assets) / ".." / "server" / "adverts";
    // The error_code overloads keep a missing or unreadable folder from throwing; it just leaves
    // the adverts folder empty.
    std::error_code ec;
    const std::string adsFolder = std::filesystem::is_directory(adverts, ec)
                                      ? std::filesystem::absolute(adverts, ec).lexically_normal().string()
                                      : "";
    return OwnServer::StartUnlessSet(g.server, ThisProgram(), std::filesystem::path(prefsFile).parent_path().string(),
                                     adsFolder);
}

// No script counts as success, so callers need no test of their own. A failed script prints the
// runner's error and gives 1.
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
        "  key NAME                 press a key: Space, Tab, Esc, Enter, Left, Right, Up, Down,\n"
        "                           F1, F11, ?, +, -, 0 to 9\n"
        "  wait SECONDS             run frames for that much unscaled time (0..86400)\n"
        "  frames N                 run N frames (0..3110400)\n"
        "  screenshot FILE          render the current frame to a PNG\n"
        "  echo TEXT...             print TEXT on standard output at once (progress marks)\n"
        "  expect PATH visible      (or hidden) the node's active-in-hierarchy state\n"
        "  expect PATH text TEXT... the node's label shows exactly TEXT\n"
        "PATH is node names joined by \"/\": the last names the node, each earlier one an ancestor\n"
        "above the next, not necessarily its parent; the first match in tree order wins. A failed\n"
        "expectation, a path that matches nothing or a number out of range stops the run with the\n"
        "script's line number and exit status 1.");
    cli.set_version_flag("--version", std::string("fuwarin ") + FUWARIN_VERSION);
    GlobalOptions g;
    AddGlobalOptions(cli, g);

    // The global options may follow a subcommand as well as come before it.
    auto* run = cli.add_subcommand("run", "Run the game for a while, optionally headless and scripted");
    bool headless = false;
    int frames = 0;
    float seconds = 0;
    std::string script;
    run->fallthrough();
    run->add_flag("--headless", headless, "No window, silent audio, fixed 1/36 s frames");
    run->add_option("--frames", frames, "Frames to run after the script")->check(CLI::Range(0, INT_MAX));
    run->add_option("--seconds", seconds, "Seconds to run after the script")->check(NumberChecks::FiniteNonNegative());
    // ExistingFile turns a wrong path into a parse error, before the game starts up.
    run->add_option("--script", script, "Script file to play")->check(CLI::ExistingFile);

    auto* shot = cli.add_subcommand("screenshot", "Render a frame to a PNG (after an optional script)");
    std::string out;
    std::string shotScript;
    shot->fallthrough();
    shot->add_option("--out", out, "PNG file to write")->required();
    shot->add_option("--script", shotScript, "Script file to play first")->check(CLI::ExistingFile);

    // Subcommands are added before parsing, when g still holds its defaults; the player's values
    // arrive in CLI11_PARSE.
    AddCheckDataCommand(cli, g.assets);
    AddBattleCommands(cli, {g.assets, g.prefs, g.language, g.seed});
    AddSaveFileCommands(cli, g.prefs);

    // The macro returns from main by itself on a parse error and also after --help or --version,
    // so nothing below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // Can be counted only after parsing. One of the two options is enough: --width 800 alone marks
    // the size as given and keeps the height of 736.
    g.sizeGiven = cli.count("--width") + cli.count("--height") > 0;

    try {
        if (!CheckDataAtStart(g.assets)) return 1;
        if (*run) {
            // A bare run behaves like starting without a subcommand. With --frames 60 it still
            // opens a window, but starts no server, shows no error screen for a bad store and ends
            // after its frames.
            const bool interactive = frames == 0 && seconds == 0 && script.empty() && !headless;
            // Declared before the game, so the server outlives it.
            const auto server = interactive ? OwnServerFor(g) : nullptr;
            auto app = MakeApp(g, headless, interactive);
            if (!app) return 1;
            if (interactive) return app->Run();
            // The first scene gets one frame before the script looks for its nodes.
            app->RunFrames(1);
            // A failed script ends the run with its status, and the extra frames and seconds are
            // skipped.
            if (int rc = RunScript(*app, script)) return rc;
            // Both may be given: the frames run first, then the seconds.
            if (frames > 0) app->RunFrames(frames);
            if (seconds > 0) app->RunSeconds(seconds);
            return 0;
        }
        if (*shot) {
            // Always headless and without the error screen, so a store that can't be used gives
            // status 1 instead of a picture, unless the error scene was asked for by name.
            auto app = MakeApp(g, true, false);
            if (!app) return 1;
            app->RunFrames(1);
            if (int rc = RunScript(*app, shotScript)) return rc;
            // One more frame, so the picture shows what the script's last action changed.
            app->RunFrames(1);
            if (!app->Screenshot(out)) {
                std::fprintf(stderr, "could not write %s\n", out.c_str());
                return 1;
            }
            return 0;
        }
        // Locals are destroyed in reverse order, so here too the server must be declared ahead of
        // the app that talks to it.
        const auto server = OwnServerFor(g);
        auto app = MakeApp(g, false, true);
        // No null test is needed, because MakeApp with errorScreen true returns an app or throws.
        return app->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
