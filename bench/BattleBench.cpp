// The battle's two speed goals, each measured against its yardstick in the same run:
//   StressFrame  one frame of a crowded battle (20 units, 300 walking enemies, 500 bullets in
//                flight, damage numbers rising) beside the least work such a frame must do:
//                the same enemy moves, slot-to-enemy range tests, bullet moves and hits, and
//                rising numbers over plain arrays. Goal: ratio at most 3.
//   WholeStage   whole stages played by the autoplayer, game time against wall time.
//                Goal: at least 2,000 times faster than real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "FuwarinGame.h"
#include "StressScene.h"
#include "battle/BattlePanel.h"
#include "battle/BattleSimulation.h"
#include "combat/BattleActiveAction.h"
#include "data/CharacterMaster.h"
#include "engine/App.h"
#include "engine/Log.h"

namespace {

eng::App& TheApp() {
    static std::unique_ptr<eng::App> app = [] {
        eng::Log::SetSink([](eng::Log::Level level, std::string_view message) {
            if (level != eng::Log::Level::Info) std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
        });
        eng::AppOptions options{FUWARIN_ASSETS_DIR, "/tmp/fuwarin-battle-bench.db", 10, 7, "", ""};
        return std::make_unique<eng::App>(FuwarinGame(), std::move(options), eng::Platform::CreateHeadless({414, 736}));
    }();
    return *app;
}

// The least work of that frame over plain arrays.
struct PlainFrame {
    // A damage number: where it appeared, how long it has shown, and what it draws with.
    struct Number {
        eng::Vec2 start, at, scale;
        float shown = 0, alpha = 1;
    };

    std::vector<eng::Vec2> slots, enemies, bullets;
    std::vector<int> targets;
    std::vector<float> counters;
    std::vector<int> legs;
    std::vector<int> hp;
    std::vector<Number> numbers;
    size_t numberCap;

    explicit PlainFrame(size_t cap) : numberCap(cap) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(-430, 430), y(-800, 470);
        for (int i = 0; i < kUnits; ++i) slots.push_back({x(rng), y(rng)});
        for (int i = 0; i < kEnemies; ++i) enemies.push_back({x(rng), y(rng)});
        for (int i = 0; i < kBullets; ++i) {
            bullets.push_back({x(rng), y(rng)});
            targets.push_back(i % kEnemies);
        }
        counters.assign(kUnits, 0);
        legs.assign(kEnemies, 0);
        hp.assign(kEnemies, 1 << 30);
        numbers.reserve(numberCap);
    }

    void Frame() {
        const float step = 5 * 10 * kDt;
        for (int i = 0; i < kEnemies; ++i) {
            if (legs[i] == 1)
                enemies[i].x += step;
            else
                enemies[i].y += legs[i] == 0 ? -step : step;
        }
        for (int s = 0; s < kUnits; ++s) {
            float nearest = std::numeric_limits<float>::max();
            for (const eng::Vec2& e : enemies) {
                const float dx = slots[s].x - e.x, dy = slots[s].y - e.y;
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
            if (460 >= 2 * std::sqrt(nearest)) counters[s] += 12;
        }
        const float move = 600 * kDt;
        for (int b = 0; b < kBullets; ++b) {
            const eng::Vec2 target = enemies[targets[b]];
            if (eng::Vec2::Distance(bullets[b], target) <= 30) {
                hp[targets[b]] -= 120;
                if (numbers.size() < numberCap) numbers.push_back({target, target, {0.75f, 0.75f}});
                targets[b] = (targets[b] + 1) % kEnemies;
                continue;
            }
            bullets[b] = eng::MoveTowards(bullets[b], target, move);
        }
        // Numbers swell, rise and fade for 0.8 s; a finished one swaps with the last.
        for (size_t n = 0; n < numbers.size();) {
            Number& number = numbers[n];
            number.shown += kDt;
            if (number.shown >= 0.8f) {
                number = numbers.back();
                numbers.pop_back();
                continue;
            }
            const float t = number.shown / 0.8f;
            const float swell = number.shown < 0.12f ? number.shown / 0.12f : std::max(0.0f, 2 - number.shown / 0.12f);
            number.scale = eng::Vec2{0.75f, 0.75f} * (1 + 0.35f * swell);
            number.at = {number.start.x, number.start.y - 70 * t};
            number.alpha = t < 0.5f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.5f) / 0.5f);
            ++n;
        }
        benchmark::DoNotOptimize(counters.data());
        benchmark::DoNotOptimize(bullets.data());
        benchmark::DoNotOptimize(numbers.data());
    }
};

void StressFrame(benchmark::State& state) {
    StressScene scene(TheApp());
    PlainFrame plain(scene.NumberCap());
    double plainSeconds = 0;
    double frameSeconds = 0;
    long plainFrames = 0;
    for (auto _ : state) {
        const auto frameStart = std::chrono::steady_clock::now();
        scene.Frame();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        state.PauseTiming();
        scene.TopUp();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) plain.Frame();
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        plainFrames += 8;
        state.ResumeTiming();
    }
    const double plainNs = plainSeconds / static_cast<double>(plainFrames) * 1e9;
    const double frameNs = frameSeconds / static_cast<double>(state.iterations()) * 1e9;
    state.counters["frame_ns"] = frameNs;
    state.counters["leastWork_ns"] = plainNs;
    state.counters["ratio"] = frameNs / plainNs;
    state.counters["numbers"] = scene.NumbersShown();
    state.counters["plainNumbers"] = static_cast<double>(plain.numbers.size());
}
BENCHMARK(StressFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

void WholeStage(benchmark::State& state) {
    BattleSimulation::Options options;
    options.mapNumber = static_cast<int>(state.range(0));
    options.stageNumber = static_cast<int>(state.range(1));
    options.plausible = options.mapNumber > 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        const BattleSimulation::Result result = BattleSimulation::Run(TheApp(), options);
        gameSeconds += result.gameSeconds;
        ++options.seed;
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeStage)->Args({0, 0})->Args({3, 10})->Args({7, 19})->Unit(benchmark::kMillisecond);

}  // namespace
