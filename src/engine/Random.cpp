#include "engine/Random.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>

namespace eng {

namespace {
// A float has 24 significant bits, so 2^24 + 1 evenly spaced steps cover [0, 1] exactly.
constexpr uint64_t kFloatSteps = uint64_t{1} << 24;
}  // namespace

uint64_t Random::Below(uint64_t bound) {
    // Lemire's multiply-and-reject: the high word of x * bound is uniform once the few
    // low words that would favour some results are drawn again.
    unsigned __int128 product = static_cast<unsigned __int128>(engine_()) * bound;
    auto low = static_cast<uint64_t>(product);
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(engine_()) * bound;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

float Random::Range(float min, float max) {
    const double t = static_cast<double>(Below(kFloatSteps + 1)) / kFloatSteps;
    const double value = min + (static_cast<double>(max) - min) * t;
    return static_cast<float>(std::clamp<double>(value, std::min(min, max), std::max(min, max)));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

bool SecureRandomBytes(void* out, size_t count) {
    auto* bytes = static_cast<unsigned char*>(out);
    while (count > 0) {
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace eng
