#pragma once

#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace fuwarin::server {

// Everything the server keeps or shows in place of a secret is an HMAC-SHA256 under the
// server's own secret: take-over passwords and profile keys are stored only as such hashes, and
// the ranking shows a protected player under such a hash of the id. The same input always gives
// the same hash, so a code or key can be found by its hash, and a stolen database gives none of
// them away without the secret. Each kind of input has its own label, so no hash of one kind can
// stand for another. Safe to use from many threads at once.
class SecretHasher {
public:
    static constexpr std::size_t kPublicIdLength = 25;

    explicit SecretHasher(std::string secret);
    ~SecretHasher();
    SecretHasher(const SecretHasher&) = delete;
    SecretHasher& operator=(const SecretHasher&) = delete;

    // 32 raw bytes.
    std::string PasswordHash(std::string_view password) const;
    std::string KeyHash(std::string_view key) const;
    // "~" and 24 hex digits: never a player id, which has letters and digits only.
    std::string PublicId(std::string_view uid) const;
    // Compares in constant time, so the answer's timing says nothing about how close a guess was.
    bool PasswordMatches(std::string_view password, std::string_view storedHash) const;
    static bool SameHash(std::string_view a, std::string_view b);

private:
    std::string Hmac(std::string_view label, std::string_view input) const;

    // SHA-256 with the secret's inner and outer pads already taken in: each hash starts from a
    // copy of them instead of working the secret in again.
    evp_md_ctx_st* inner_ = nullptr;
    evp_md_ctx_st* outer_ = nullptr;
};

}  // namespace fuwarin::server
