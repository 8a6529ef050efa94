// The start of a new record, from the first frame to Home on screen, in a window
// (SDL_VIDEODRIVER=dummy: no GPU, so the game's own software renderer draws it). The frames
// are timed without the pacing's sleep, so each figure is the work of one frame. Goal: the
// frame that shows Home no longer than the start-up screen's own frames, so the switch has no
// hitch. Also the frame after a resize of Home's window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuwarinGame.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/sdl/SdlBackend.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kHomeFrames = 36;  // the first second of Home
constexpr int kMaxFrames = 400;

// The window's platform with the pacing's sleep left out: a frame takes as long as its work.
class UnpacedPlatform final : public eng::Platform {
public:
    explicit UnpacedPlatform(std::unique_ptr<eng::Platform> inner) : inner_(std::move(inner)) {}

    bool PollEvents(eng::Input& input) override { return inner_->PollEvents(input); }
    float PaceFrame(float targetFrameTime) override { return targetFrameTime; }
    void Present(const eng::Node& root) override { inner_->Present(root); }
    void Prewarm(const eng::Node& node) override { inner_->Prewarm(node); }
    eng::Vec2 ScreenSize() const override { return inner_->ScreenSize(); }
    eng::Audio& GetAudio() override { return inner_->GetAudio(); }
    void SetTextInput(bool on) override { inner_->SetTextInput(on); }
    bool Screenshot(const eng::Node& root, const std::string& file) override { return inner_->Screenshot(root, file); }
    bool Headless() const override { return inner_->Headless(); }
    bool Fullscreen() const override { return inner_->Fullscreen(); }
    void SetFullscreen(bool on) override { inner_->SetFullscreen(on); }
    eng::Vec2 WindowSize() const override { return inner_->WindowSize(); }
    void SetWindowSize(eng::Vec2 size) override { inner_->SetWindowSize(size); }

private:
    std::unique_ptr<eng::Platform> inner_;
};

// The frames of one start, in ms: the start-up screen's (its first frame, which builds it,
// apart), the one at whose end Home is shown, and Home's first second.
struct StartFrames {
    double loadFirst = 0;
    double loadLongest = 0;
    double switchFrame = 0;
    double homeFirst = 0;
    double homeLongest = 0;
};

double TimedFrame(eng::App& app) {
    const auto start = std::chrono::steady_clock::now();
    app.Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The game in an unpaced window, its first scene loaded.
std::unique_ptr<eng::App> StartedApp(const std::string& prefs) {
    const eng::GameInfo game = FuwarinGame();
    eng::AppOptions options{FUWARIN_ASSETS_DIR, prefs, 22, 7, "", "http://127.0.0.1:9"};
    auto platform = std::make_unique<UnpacedPlatform>(eng::SdlBackend::CreateWindow({414, 736}, game));
    auto app = std::make_unique<eng::App>(game, std::move(options), std::move(platform));
    RegisterGameScenes(*app);
    app->scenes->LoadScene(FirstSceneName());
    return app;
}

StartFrames RunStart(const std::string& prefs) {
    const std::unique_ptr<eng::App> started = StartedApp(prefs);
    eng::App& app = *started;
    StartFrames out;
    out.loadFirst = TimedFrame(app);
    int frames = 1;
    while (app.scenes->ActiveScene() != "Home" && frames++ < kMaxFrames) {
        const double ms = TimedFrame(app);
        if (app.scenes->ActiveScene() == "Home") {
            out.switchFrame = ms;
        } else {
            out.loadLongest = std::max(out.loadLongest, ms);
        }
    }
    out.homeFirst = TimedFrame(app);
    out.homeLongest = out.homeFirst;
    for (int i = 1; i < kHomeFrames; ++i) out.homeLongest = std::max(out.homeLongest, TimedFrame(app));
    return out;
}

void StartToHome(benchmark::State& state) {
    eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
    const auto folder = std::filesystem::temp_directory_path() / "fuwarin-switch-bench";
    std::filesystem::create_directories(folder);
    StartFrames best{1e9, 1e9, 1e9, 1e9, 1e9};
    int run = 0;
    for (auto _ : state) {
        const StartFrames f = RunStart((folder / ("start" + std::to_string(run++) + ".db")).string());
        best = {std::min(best.loadFirst, f.loadFirst), std::min(best.loadLongest, f.loadLongest),
                std::min(best.switchFrame, f.switchFrame), std::min(best.homeFirst, f.homeFirst),
                std::min(best.homeLongest, f.homeLongest)};
    }
    std::filesystem::remove_all(folder);
    state.counters["loadFirst_ms"] = best.loadFirst;
    state.counters["loadLongest_ms"] = best.loadLongest;
    state.counters["switch_ms"] = best.switchFrame;
    state.counters["homeFirst_ms"] = best.homeFirst;
    state.counters["homeLongest_ms"] = best.homeLongest;
}
BENCHMARK(StartToHome)->Iterations(5)->Unit(benchmark::kMillisecond);

// Home's window resized back and forth: the frame after each resize, which draws Home at the
// new size with a renderer made for it.
void ResizeAtHome(benchmark::State& state) {
    eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
    const auto prefs = std::filesystem::temp_directory_path() / "fuwarin-resize-bench.db";
    std::filesystem::remove(prefs);
    const std::unique_ptr<eng::App> app = StartedApp(prefs.string());
    for (int i = 0; i < kMaxFrames && app->scenes->ActiveScene() != "Home"; ++i) app->Frame();
    for (int i = 0; i < kHomeFrames; ++i) app->Frame();
    std::vector<double> frames;
    for (auto _ : state) {
        app->GetPlatform().SetWindowSize(frames.size() % 2 ? eng::Vec2{360, 640} : eng::Vec2{396, 704});
        frames.push_back(TimedFrame(*app));
    }
    std::sort(frames.begin(), frames.end());
    state.counters["resizeMedian_ms"] = frames[frames.size() / 2];
    state.counters["resizeLongest_ms"] = frames.back();
    std::filesystem::remove(prefs);
}
BENCHMARK(ResizeAtHome)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
