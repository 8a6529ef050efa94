// Software drawing (screenshots, and windows without GL): one frame of the crowded battle drawn
// by SDL's software renderer, at the phone's 414 px and at the layout's full 1242 px, the
// battle moving on between draws. Goals: at most 2 ms at 414 px and 6 ms at 1242 px.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "FuwarinGame.h"
#include "StressScene.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlScreenshotWriter.h"

namespace {

std::unique_ptr<eng::App> MakeApp(eng::Vec2 size) {
    eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
    auto prefs = std::filesystem::temp_directory_path() / "fuwarin-draw-bench.db";
    eng::AppOptions options{FUWARIN_ASSETS_DIR, prefs.string(), 10, 7, "", ""};
    return std::make_unique<eng::App>(FuwarinGame(), std::move(options), eng::Platform::CreateHeadless(size));
}

void CrowdedBattleDrawn(benchmark::State& state) {
    const eng::Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(0)) * 2208 / 1242};
    auto app = MakeApp(size);
    {
        StressScene scene(*app);
        eng::SdlScreenshotWriter writer(std::make_shared<eng::FontSet>(FuwarinGame().fontVariable));
        writer.Draw(app->Root(), size);  // the first draw makes the textures
        for (auto _ : state) {
            state.PauseTiming();
            scene.Frame();
            scene.TopUp();
            state.ResumeTiming();
            benchmark::DoNotOptimize(writer.Draw(app->Root(), size));
        }
    }
}
BENCHMARK(CrowdedBattleDrawn)->Arg(414)->Arg(1242)->Unit(benchmark::kMillisecond);

}  // namespace
