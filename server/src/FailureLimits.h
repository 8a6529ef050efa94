#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "RateLimiter.h"

namespace fuwarin::server {

// The failed attempts the take-over endpoints allow. A client address has one allowance for
// everything it gets wrong; a guess at one player's code also costs the allowance of that
// player from that address, and a larger one of that player from everywhere. So one stranger
// can use up only a small part of a player's allowance, and locking a player's restore out
// takes many addresses.
class FailureLimits {
public:
    struct Allowances {
        int perAddress;
        int perIdAndAddress;
        int perId;
        std::chrono::seconds window;
        std::size_t maxKeys;
    };

    explicit FailureLimits(const Allowances& allowances, RateLimiter::Now now = RateLimiter::Clock::now);

    // An attempt of the address alone.
    bool TryAddress(std::string_view address);
    void ReleaseAddress(std::string_view address);
    // A failure that has already happened: it counts, whether or not the address had attempts left.
    void ChargeAddress(std::string_view address);

    // An attempt at the player id's code: all three allowances, or none of them.
    bool TryPlayer(std::string_view address, std::string_view id);
    void ReleasePlayer(std::string_view address, std::string_view id);

private:
    static std::string PairKey(std::string_view address, std::string_view id);

    RateLimiter byAddress_;
    RateLimiter byIdAndAddress_;
    RateLimiter byId_;
};

}  // namespace fuwarin::server
