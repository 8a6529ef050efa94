// The battle's two speed goals, each measured against its yardstick in the same run:
//   StressFrame  one frame of a crowded battle (20 units, 300 walking enemies, 500 bullets in
//                flight, damage numbers rising), with the bullets that hit fired again, beside
//                the least work such a frame must do: the same enemy moves, slot-to-enemy range
//                tests, bullet moves, hits and re-firing, and rising numbers. Goal: ratio at
//                most 3 against LeastFrame; the old yardstick, PlainFrame, is shown beside it.
//   WholeStage   whole stages played by the autoplayer, game time against wall time.
//                Goal: at least 2,000 times faster than real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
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

// The first yardstick, kept to show the change: interleaved x/y pairs, a scalar nearest-enemy
// chain, and a hit bullet retargeted where it stands rather than fired again.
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

// The least work of that frame as a performance engineer would write it: every quantity in an
// array of its own, loops the compiler turns into 4-wide vector code, one square root per
// bullet, and a bullet that hits fired again from its unit at another enemy. Enemies walk their
// leg's direction and, leaving the field, walk in again from its far side (as the crowded scene
// sends them back to the start); turning at a corner is rare and left out, as in PlainFrame.
struct LeastFrame {
    static constexpr float kHitRadius = 30;
    static constexpr float kRight = 430, kWidth = 860, kBottom = -800, kTop = 470, kHeight = kTop - kBottom;

    std::vector<float> slotX, slotY, counters;
    std::vector<float> enemyX, enemyY, enemyVX, enemyVY;
    std::vector<int> hp;
    std::vector<float> bulletX, bulletY, targetX, targetY;
    std::vector<int> bulletTarget, bulletShooter;
    std::vector<unsigned char> hit;
    // The damage numbers: where each appeared, how long it has shown, and what it draws with.
    std::vector<float> numberX, numberStartY, numberY, numberShown, numberScale, numberAlpha;
    size_t numberCap;
    int nextTarget = 0;

    explicit LeastFrame(size_t cap) : numberCap(cap) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(-kRight, kRight), y(kBottom, kTop);
        for (int i = 0; i < kUnits; ++i) {
            slotX.push_back(x(rng));
            slotY.push_back(y(rng));
        }
        const float step = 5 * 10 * kDt;
        for (int i = 0; i < kEnemies; ++i) {
            enemyX.push_back(x(rng));
            enemyY.push_back(y(rng));
            enemyVX.push_back(i % 3 == 1 ? step : 0);
            enemyVY.push_back(i % 3 == 1 ? 0 : i % 3 == 0 ? -step : step);
        }
        for (int i = 0; i < kBullets; ++i) {
            bulletX.push_back(x(rng));
            bulletY.push_back(y(rng));
            bulletTarget.push_back(i % kEnemies);
            bulletShooter.push_back(i % kUnits);
        }
        counters.assign(kUnits, 0);
        hp.assign(kEnemies, 1 << 30);
        targetX.resize(kBullets);
        targetY.resize(kBullets);
        hit.resize(kBullets);
        for (auto* v : {&numberX, &numberStartY, &numberY, &numberShown, &numberScale, &numberAlpha}) v->reserve(cap);
    }

    void Frame() {
        // Every sum is worked out before choosing, so each loop compiles to selects, not branches.
        for (int i = 0; i < kEnemies; ++i) {
            const float x = enemyX[i] + enemyVX[i], y = enemyY[i] + enemyVY[i];
            const float left = x - kWidth, up = y + kHeight, down = y - kHeight;
            enemyX[i] = x > kRight ? left : x;
            enemyY[i] = y < kBottom ? up : y > kTop ? down : y;
        }
        // A unit fires when any enemy is within half its reach of 460: scanned a block at a time
        // from the end, it stops at the first block that holds one, as the game's search does.
        for (int s = 0; s < kUnits; ++s) {
            if (AnyWithin(slotX[s], slotY[s], 230.0f * 230.0f)) counters[s] += 12;
        }
        if (MoveBullets() > 0) HitAndRefire();
        RaiseNumbers();
        benchmark::DoNotOptimize(counters.data());
        benchmark::DoNotOptimize(bulletX.data());
        benchmark::DoNotOptimize(numberAlpha.data());
    }

    bool AnyWithin(float x, float y, float reachSquared) const {
        constexpr int kBlock = 32;
        for (int end = kEnemies; end > 0; end -= kBlock) {
            if (NearestSquared(x, y, std::max(0, end - kBlock), end) <= reachSquared) return true;
        }
        return false;
    }

    // The least squared distance to the enemies in [begin, end), eight at a time in two 4-wide
    // vectors: GCC does not vectorise a float minimum by itself (it would have to assume no
    // NaN), so the vectors are spelt out.
    float NearestSquared(float x, float y, int begin, int end) const {
        using Float4 = float __attribute__((vector_size(16)));
        const auto load = [](const float* p) {
            Float4 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        constexpr float kFar = std::numeric_limits<float>::max();
        const Float4 px = {x, x, x, x}, py = {y, y, y, y};
        Float4 near0 = {kFar, kFar, kFar, kFar}, near1 = near0;
        int i = begin;
        for (; i + 8 <= end; i += 8) {
            const Float4 dx0 = px - load(&enemyX[i]), dy0 = py - load(&enemyY[i]);
            const Float4 dx1 = px - load(&enemyX[i + 4]), dy1 = py - load(&enemyY[i + 4]);
            const Float4 d0 = dx0 * dx0 + dy0 * dy0, d1 = dx1 * dx1 + dy1 * dy1;
            near0 = d0 < near0 ? d0 : near0;
            near1 = d1 < near1 ? d1 : near1;
        }
        near0 = near1 < near0 ? near1 : near0;
        float nearest = std::min({near0[0], near0[1], near0[2], near0[3]});
        for (; i < end; ++i) {
            const float dx = x - enemyX[i], dy = y - enemyY[i];
            nearest = std::min(nearest, dx * dx + dy * dy);
        }
        return nearest;
    }

    // Moves every bullet towards its target, marking those already within reach; returns how many.
    int MoveBullets() {
        for (int b = 0; b < kBullets; ++b) {
            targetX[b] = enemyX[bulletTarget[b]];
            targetY[b] = enemyY[bulletTarget[b]];
        }
        const float move = 600 * kDt;
        int hits = 0;
        for (int b = 0; b < kBullets; ++b) {
            const float dx = targetX[b] - bulletX[b], dy = targetY[b] - bulletY[b];
            const float squared = dx * dx + dy * dy;
            const float distance = std::sqrt(squared);
            const float along = move / distance;
            const float x = bulletX[b] + dx * along, y = bulletY[b] + dy * along;
            const bool arrives = distance <= move;
            bulletX[b] = arrives ? targetX[b] : x;
            bulletY[b] = arrives ? targetY[b] : y;
            hit[b] = squared <= kHitRadius * kHitRadius;
            hits += hit[b];
        }
        return hits;
    }

    void HitAndRefire() {
        for (int b = 0; b < kBullets; ++b) {
            if (!hit[b]) continue;
            const int target = bulletTarget[b];
            hp[target] -= 120;
            if (numberX.size() < numberCap) AddNumber(enemyX[target], enemyY[target]);
            bulletX[b] = slotX[bulletShooter[b]];
            bulletY[b] = slotY[bulletShooter[b]];
            bulletTarget[b] = nextTarget;
            nextTarget = (nextTarget + 7) % kEnemies;
        }
    }

    void AddNumber(float x, float y) {
        numberX.push_back(x);
        numberStartY.push_back(y);
        numberY.push_back(y);
        numberShown.push_back(0);
        numberScale.push_back(0.75f);
        numberAlpha.push_back(1);
    }

    // Numbers swell, rise and fade for 0.8 s; the finished ones are dropped keeping the order.
    void RaiseNumbers() {
        const size_t count = numberShown.size();
        for (size_t n = 0; n < count; ++n) {
            const float shown = numberShown[n] + kDt;
            const float t = shown / 0.8f;
            const float rise = shown / 0.12f, shrink = std::max(0.0f, 2 - rise);
            const float fade = std::max(0.0f, 1.0f - (t - 0.5f) / 0.5f);
            numberShown[n] = shown;
            numberScale[n] = 0.75f * (1 + 0.35f * (shown < 0.12f ? rise : shrink));
            numberY[n] = numberStartY[n] - 70 * t;
            numberAlpha[n] = t < 0.5f ? 1.0f : fade;
        }
        // The oldest come first: the finished ones are a prefix.
        size_t done = 0;
        while (done < count && numberShown[done] >= 0.8f) ++done;
        if (done == 0) return;
        for (auto* v : {&numberX, &numberStartY, &numberY, &numberShown, &numberScale, &numberAlpha})
            v->erase(v->begin(), v->begin() + static_cast<long>(done));
    }
};

// Seconds per frame of a yardstick, over eight frames so the clock reads stay out of the figure.
template <class Yardstick>
double TimeEight(Yardstick& yardstick) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 8; ++i) yardstick.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 8;
}

void StressFrame(benchmark::State& state) {
    StressScene scene(TheApp());
    PlainFrame plain(scene.NumberCap());
    LeastFrame least(scene.NumberCap());
    // The game's frames run eight in a row like the yardsticks', so each side finds its data
    // where its own previous frame left it; the first of the eight, right after the yardsticks
    // ran, is also shown on its own.
    double frameSeconds = 0, refireSeconds = 0, firstSeconds = 0, plainSeconds = 0, leastSeconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            const auto frameStart = std::chrono::steady_clock::now();
            scene.Frame();
            const auto refireStart = std::chrono::steady_clock::now();
            scene.TopUp();
            const auto refireEnd = std::chrono::steady_clock::now();
            frameSeconds += std::chrono::duration<double>(refireStart - frameStart).count();
            refireSeconds += std::chrono::duration<double>(refireEnd - refireStart).count();
            if (i == 0) firstSeconds += std::chrono::duration<double>(refireEnd - frameStart).count();
        }
        state.PauseTiming();
        plainSeconds += TimeEight(plain);
        leastSeconds += TimeEight(least);
        state.ResumeTiming();
    }
    const double groups = static_cast<double>(state.iterations());
    const double frameNs = frameSeconds / (8 * groups) * 1e9;
    const double refireNs = refireSeconds / (8 * groups) * 1e9;
    const double plainNs = plainSeconds / groups * 1e9;
    const double leastNs = leastSeconds / groups * 1e9;
    state.counters["frame_ns"] = frameNs;
    state.counters["refire_ns"] = refireNs;
    state.counters["firstOfEight_ns"] = firstSeconds / groups * 1e9;
    state.counters["leastWork_ns"] = leastNs;
    state.counters["ratio"] = (frameNs + refireNs) / leastNs;
    state.counters["oldLeastWork_ns"] = plainNs;
    state.counters["oldRatio"] = frameNs / plainNs;
    state.counters["numbers"] = scene.NumbersShown();
    state.counters["leastNumbers"] = static_cast<double>(least.numberX.size());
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
