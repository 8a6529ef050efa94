#pragma once

#include <algorithm>
#include <climits>

// Currency and price arithmetic. A record may hold amounts near the int limits (a long game,
// or a record from elsewhere), so sums and products stop at the limit instead of wrapping.
struct PriceMath {
    static int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
    static int Add(int a, int b) { return Saturated(static_cast<long long>(a) + b); }
    static int Multiply(int a, int b) { return Saturated(static_cast<long long>(a) * b); }
};
