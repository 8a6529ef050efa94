#pragma once

#include <stdexcept>
#include <string>

namespace fuwarin::server {

// A request the endpoints refuse before touching the store. The message names the field and the
// fault, never the value, because it goes back to the client and into no log.
class BadRequest : public std::runtime_error {
public:
    explicit BadRequest(const std::string& message, int status = 400) : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

}  // namespace fuwarin::server
