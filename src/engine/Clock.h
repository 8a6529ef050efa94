#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// Frame time. Game time is the real frame time times the global time scale (0 pauses).
class Clock {
public:
    float deltaTime = 0;          // scaled time of this frame, seconds
    float unscaledDeltaTime = 0;  // real time of this frame, seconds
    double time = 0;              // scaled time since start
    double unscaledTime = 0;      // real time since start
    uint64_t frameCount = 0;      // frames begun so far; the first frame is 1
    float timeScale = 1;
    int targetFrameRate = 36;

    float TargetFrameTime() const { return targetFrameRate > 0 ? 1.0f / targetFrameRate : 0.0f; }

    // Begins a frame that took `unscaled` seconds of real time.
    void BeginFrame(float unscaled) {
        ++frameCount;
        unscaledDeltaTime = unscaled;
        deltaTime = unscaled * timeScale;
        time += deltaTime;
        unscaledTime += unscaled;
    }
};

// A time scale owned by one part of the game (a battle's speed and pause), so that part's
// game time never depends on a process-wide setting. Its time runs at the frame's real time
// times its own scale.
class TimeSource {
public:
    explicit TimeSource(const Clock& clock) : clock_(&clock) {}

    float timeScale = 1;
    float DeltaTime() const { return clock_->unscaledDeltaTime * timeScale; }

private:
    const Clock* clock_;
};

}  // namespace eng
