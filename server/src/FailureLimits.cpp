/*
 * Charges attempts to three RateLimiters that share a window, a key cap and a clock but each have
 * their own attempt count. A player attempt passes through address, pair and id in that order, and
 * a refusal undoes the charges already made. A caller whose guess was right gives all three back
 * with ReleasePlayer.
 */
#include "FailureLimits.h"

namespace fuwarin::server {

FailureLimits::FailureLimits(const Allowances& allowances, RateLimiter::Now now)
    : byAddress_(allowances.perAddress, allowances.window, allowances.maxKeys, now),
      byIdAndAddress_(allowances.perIdAndAddress, allowances.window, allowances.maxKeys, now),
      byId_(allowances.perId, allowances.window, allowances.maxKeys, now) {}

// Ids are letters and digits, so a blank cannot occur in either part.
std::string FailureLimits::PairKey(std::string_view address, std::string_view id) {
    std::string key;
    key.reserve(id.size() + 1 + address.size());
    key.append(id).append(" ").append(address);
    return key;
}

bool FailureLimits::TryAddress(std::string_view address) { return byAddress_.TryAcquire(address); }

void FailureLimits::ReleaseAddress(std::string_view address) { byAddress_.Release(address); }

// The result is dropped because a refusal changes nothing: with less than one attempt left,
// nothing is deducted.
void FailureLimits::ChargeAddress(std::string_view address) { byAddress_.TryAcquire(address); }

bool FailureLimits::TryPlayer(std::string_view address, std::string_view id) {
    if (!byAddress_.TryAcquire(address)) return false;
    const std::string pair = PairKey(address, id);
    if (!byIdAndAddress_.TryAcquire(pair)) {
        byAddress_.Release(address);
        return false;
    }
    // The id comes last, so a caller stopped by its address or pair takes nothing from the
    // allowance that all addresses share for this player.
    if (!byId_.TryAcquire(id)) {
        byIdAndAddress_.Release(pair);
        byAddress_.Release(address);
        return false;
    }
    return true;
}

void FailureLimits::ReleasePlayer(std::string_view address, std::string_view id) {
    byAddress_.Release(address);
    byIdAndAddress_.Release(PairKey(address, id));
    byId_.Release(id);
}

}  // namespace fuwarin::server
