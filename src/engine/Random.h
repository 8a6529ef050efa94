#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace eng {

// A seedable random source: floats over closed ranges, integers over half-open ones.
// The mapping from the generator is our own, so a seed replays the same on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform in [min, max] (either order).
    float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    // Uniform in [0, bound), without modulo bias; bound > 0.
    uint64_t Below(uint64_t bound);

    std::mt19937_64 engine_;
};

// Draws bytes from the operating system's cryptographically secure source.
bool SecureRandomBytes(void* out, size_t count);

}  // namespace eng
