/*
 * Times whole app frames on a headless app under two loads: a tree of moving images and labels,
 * and one node that owns many waiting routines. Each benchmark builds its load before the timed
 * loop, so only Frame() is measured.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FuwarinGame.h"
#include "engine/App.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

// A headless app on a throwaway preferences file.
std::unique_ptr<eng::App> MakeApp() {
    auto prefs = std::filesystem::temp_directory_path() / "fuwarin-bench-prefs.db";
    eng::AppOptions options{FUWARIN_ASSETS_DIR, prefs.string(), 10, 1, "", ""};
    return std::make_unique<eng::App>(FuwarinGame(), std::move(options), eng::Platform::CreateHeadless({414, 736}));
}

struct Mover : eng::Image {
    float speed = 1;
    void Update() override { position.x += speed; }
};

void BM_FrameOf5000Nodes(benchmark::State& state) {
    auto app = MakeApp();
    auto& root = app->Root();
    // Each group counts itself and 99 children, 33 movers (i = 0, 3, ... 96) and 66 labels, so 50
    // * 100 gives the 5000 nodes reported below.
    for (int panel = 0; panel < 50; ++panel) {
        auto* group = root.Add<eng::Node>("group");
        for (int i = 0; i < 99; ++i) {
            if (i % 3 == 0) {
                group->Add<Mover>();
            } else {
                group->Add<eng::Text>("label")->text = "label";
            }
        }
    }
    for (auto _ : state) app->Frame();
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameOf5000Nodes);

// Goes back into another wait whenever one ends, so the routine never finishes by itself.
eng::Routine Sleeper() {
    for (;;) co_await eng::Wait(1000.0f);
}

void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
    auto app = MakeApp();
    auto* owner = app->Root().Add<eng::Node>("owner");
    for (int i = 0; i < 10000; ++i) owner->StartRoutine(Sleeper());
    for (auto _ : state) app->Frame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000WaitingRoutines);

}  // namespace
