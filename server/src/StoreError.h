#pragma once

#include <stdexcept>

namespace fuwarin::server {

// The store failed a query; the request gets a 500.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database cannot be reached for now: the request gets a 503 with Retry-After, and the next
// use of the connection tries to reconnect.
class StoreUnavailable : public StoreError {
public:
    using StoreError::StoreError;
};

// The transaction lost a race with another instance's (a deadlock or a serialization failure):
// running it again from its start succeeds.
class StoreConflict : public StoreError {
public:
    using StoreError::StoreError;
};

}  // namespace fuwarin::server
