#pragma once

#include <algorithm>

// How long to wait before asking again after failed loads: nothing after a success, then 1 s,
// doubling with each failure in a row up to 5 min, so an unreachable server is not asked on
// every frame.
class RetryDelay {
public:
    static constexpr float kFirst = 1;
    static constexpr float kLongest = 300;

    float Seconds() const { return seconds_; }
    void Failed() { seconds_ = seconds_ <= 0 ? kFirst : std::min(kLongest, seconds_ * 2); }
    void Succeeded() { seconds_ = 0; }

private:
    float seconds_ = 0;
};
