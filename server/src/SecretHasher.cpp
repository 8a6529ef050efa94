#include "SecretHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace fuwarin::server {

SecretHasher::SecretHasher(std::string secret) : secret_(std::move(secret)) {
    if (secret_.empty()) throw std::invalid_argument("the take-over secret is empty");
}

SecretHasher::~SecretHasher() { OPENSSL_cleanse(secret_.data(), secret_.size()); }

std::string SecretHasher::Hmac(std::string_view label, std::string_view input) const {
    std::string message;
    message.reserve(label.size() + input.size());
    message.append(label).append(input);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length)) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// Passwords were hashed without a label before the other kinds existed; a label holds a
// character no password may have, so the kinds stay apart.
std::string SecretHasher::PasswordHash(std::string_view password) const { return Hmac({}, password); }

std::string SecretHasher::KeyHash(std::string_view key) const { return Hmac("profile key:", key); }

std::string SecretHasher::PublicId(std::string_view uid) const {
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::string hash = Hmac("ranking id:", uid);
    std::string id = "~";
    for (std::size_t i = 0; id.size() < kPublicIdLength; ++i) {
        const auto byte = static_cast<unsigned char>(hash[i]);
        id += kDigits[byte >> 4];
        id += kDigits[byte & 15];
    }
    return id;
}

bool SecretHasher::PasswordMatches(std::string_view password, std::string_view storedHash) const {
    return SameHash(PasswordHash(password), storedHash);
}

bool SecretHasher::SameHash(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace fuwarin::server
