/*
 * Computes keyed hashes with OpenSSL, using a secret the object holds for its whole life and wipes
 * at the end. Matches hashes the guess anew and compares raw bytes.
 */
#include "PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace fuwarin::server {

PasswordHasher::PasswordHasher(std::string secret) : secret_(std::move(secret)) {
    if (secret_.empty()) throw std::invalid_argument("the take-over secret is empty");
}

// A plain memset just before the memory is freed may be optimised away; OPENSSL_cleanse is not.
PasswordHasher::~PasswordHasher() { OPENSSL_cleanse(secret_.data(), secret_.size()); }

std::string PasswordHasher::Hash(std::string_view password) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
              reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest, &length)) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

bool PasswordHasher::Matches(std::string_view password, std::string_view storedHash) const {
    const std::string hash = Hash(password);
    // The sizes are compared first, so CRYPTO_memcmp cannot read past the end of a shorter stored
    // hash.
    return storedHash.size() == hash.size() && CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

}  // namespace fuwarin::server
