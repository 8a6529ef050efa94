#pragma once

#include <string>
#include <string_view>

namespace fuwarin::server {

// Take-over passwords are kept only as HMAC-SHA256 under the server's secret: the same password
// always gives the same hash, so a code can be found by its hash, and a stolen database does not
// give the codes away without the secret.
class PasswordHasher {
public:
    explicit PasswordHasher(std::string secret);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // 32 raw bytes.
    std::string Hash(std::string_view password) const;
    // Compares in constant time, so the answer's timing says nothing about how close a guess was.
    bool Matches(std::string_view password, std::string_view storedHash) const;

private:
    std::string secret_;
};

}  // namespace fuwarin::server
