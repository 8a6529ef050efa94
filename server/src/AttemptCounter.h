#pragma once

#include <string_view>

namespace fuwarin::server {

// Failed attempts per key: each key may fail a number of times and regains its attempts over a
// window. An attempt is taken before the guess is checked and given back when it turns out right.
class AttemptCounter {
public:
    virtual ~AttemptCounter() = default;
    // Takes one attempt; false when the key has none left.
    virtual bool TryAcquire(std::string_view key) = 0;
    // Gives back an attempt that did not fail.
    virtual void Release(std::string_view key) = 0;
};

}  // namespace fuwarin::server
