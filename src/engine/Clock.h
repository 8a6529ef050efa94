#pragma once

#include <cstdint>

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

}  // namespace eng
