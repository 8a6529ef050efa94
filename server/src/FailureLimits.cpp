#include "FailureLimits.h"

namespace fuwarin::server {

FailureLimits::FailureLimits(const Allowances& allowances, std::unique_ptr<AttemptCounter> byId, RateLimiter::Now now)
    : byAddress_(allowances.perAddress, allowances.window, allowances.maxKeys, now),
      byIdAndAddress_(allowances.perIdAndAddress, allowances.window, allowances.maxKeys, now),
      byId_(byId ? std::move(byId)
                 : std::make_unique<RateLimiter>(allowances.perId, allowances.window, allowances.maxKeys, now)) {}

// Ids are letters and digits, so a blank cannot occur in either part.
std::string FailureLimits::PairKey(std::string_view address, std::string_view id) {
    std::string key;
    key.reserve(id.size() + 1 + address.size());
    key.append(id).append(" ").append(address);
    return key;
}

bool FailureLimits::TryAddress(std::string_view address) { return byAddress_.TryAcquire(address); }

void FailureLimits::ReleaseAddress(std::string_view address) { byAddress_.Release(address); }

void FailureLimits::ChargeAddress(std::string_view address) { byAddress_.TryAcquire(address); }

bool FailureLimits::TryPlayer(std::string_view address, std::string_view id) {
    if (!byAddress_.TryAcquire(address)) return false;
    const std::string pair = PairKey(address, id);
    if (!byIdAndAddress_.TryAcquire(pair)) {
        byAddress_.Release(address);
        return false;
    }
    const auto giveBack = [&] {
        byIdAndAddress_.Release(pair);
        byAddress_.Release(address);
    };
    bool allowed = false;
    try {
        allowed = byId_->TryAcquire(id);  // may have to ask the database, which may be away
    } catch (...) {
        giveBack();
        throw;
    }
    if (!allowed) giveBack();
    return allowed;
}

void FailureLimits::ReleasePlayer(std::string_view address, std::string_view id) {
    byAddress_.Release(address);
    byIdAndAddress_.Release(PairKey(address, id));
    byId_->Release(id);
}

}  // namespace fuwarin::server
