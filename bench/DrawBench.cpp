// Software drawing (screenshots, and windows without GL): one frame of the crowded battle drawn
// by the screenshot writer's software renderer, at the phone's 414 px and at the layout's full
// 1242 px, the battle moving on between draws. Goals: at most 2 ms at 414 px and 6 ms at 1242 px.
// The late stage is the last stage of the last map played by the autoplayer with a plausible
// record, drawn once it is well under way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "FuwarinGame.h"
#include "StressScene.h"
#include "battle/BattleAutoPlayer.h"
#include "battle/BattlePanel.h"
#include "battle/PlausiblePlayer.h"
#include "battle/StandaloneBattleContext.h"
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

constexpr int kLateMap = 7;
constexpr int kLateStage = 19;
constexpr int kLateWarmFrames = 36 * 40;  // forty game seconds in

void LateStageDrawn(benchmark::State& state) {
    const eng::Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(0)) * 2208 / 1242};
    auto app = MakeApp(size);
    app->random.Seed(1);
    auto context = std::make_unique<StandaloneBattleContext>();
    PlausiblePlayer::Before(kLateMap, kLateStage, *context, context->record, 1);
    context->PreparePlayer();
    context->SelectStage(kLateMap, kLateStage);
    BattlePanel& panel =
        *StandaloneBattleContext::CreateBattle(*app->Root().Add<eng::Node>("late"), std::move(context));
    app->RunFrames(1);
    panel.PanelInit(kLateStage, BattleMode::MapStage);
    BattleAutoPlayer player(panel, BattleAutoPlayer::Tactic::Normal);
    auto frame = [&] {
        player.BeforeFrame();
        app->Frame();
    };
    for (int i = 0; i < kLateWarmFrames; ++i) frame();
    eng::SdlScreenshotWriter writer(std::make_shared<eng::FontSet>(FuwarinGame().fontVariable));
    writer.Draw(app->Root(), size);
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        state.ResumeTiming();
        benchmark::DoNotOptimize(writer.Draw(app->Root(), size));
    }
}
BENCHMARK(LateStageDrawn)->Arg(414)->Arg(1242)->Unit(benchmark::kMillisecond);

}  // namespace
