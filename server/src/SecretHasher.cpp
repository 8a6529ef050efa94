/*
 * Computes keyed hashes (HMAC with SHA-256) for passwords, profile keys and public ids. The
 * constructor does the work that depends on the secret once and keeps two prepared digest states,
 * inner_ and outer_; Hmac copies them for each hash and never changes them. The public methods
 * differ in the label they put before the input, so the same text hashed for two purposes gives
 * different results.
 */
#include "SecretHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace fuwarin::server {

namespace {

constexpr std::size_t kBlockBytes = 64;

using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// The OpenSSL digest calls used here return 1 on success.
void Check(int result) {
    if (result != 1) throw std::runtime_error("SHA-256 failed");
}

// A SHA-256 state that has taken in the secret's block XOR pad.
EVP_MD_CTX* Padded(const EVP_MD* sha256, const unsigned char (&block)[kBlockBytes], unsigned char pad) {
    unsigned char padded[kBlockBytes];
    for (std::size_t i = 0; i < kBlockBytes; ++i) padded[i] = block[i] ^ pad;
    Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context) throw std::bad_alloc();
    Check(EVP_DigestInit_ex(context.get(), sha256, nullptr));
    Check(EVP_DigestUpdate(context.get(), padded, kBlockBytes));
    OPENSSL_cleanse(padded, kBlockBytes);
    // Ownership passes to the caller; until here the unique_ptr frees the context if a step
    // throws.
    return context.release();
}

}  // namespace

// HMAC as RFC 2104 has it: a secret longer than a block is hashed first, a shorter one padded
// with zeros.
SecretHasher::SecretHasher(std::string secret) {
    if (secret.empty()) throw std::invalid_argument("the take-over secret is empty");
    const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free);
    if (!sha256) throw std::runtime_error("SHA-256 is not available");
    // Zeroed first, so the bytes after a short secret, or after the 32-byte hash of a long one,
    // are the padding HMAC needs.
    unsigned char block[kBlockBytes] = {};
    if (secret.size() > kBlockBytes) {
        unsigned int length = 0;
        Check(EVP_Digest(secret.data(), secret.size(), block, &length, sha256.get(), nullptr));
    } else {
        std::memcpy(block, secret.data(), secret.size());
    }
    OPENSSL_cleanse(secret.data(), secret.size());
    inner_ = Padded(sha256.get(), block, 0x36);
    // The destructor does not run when a constructor throws, so inner_ has to be freed here.
    try {
        outer_ = Padded(sha256.get(), block, 0x5c);
    } catch (...) {
        EVP_MD_CTX_free(inner_);
        throw;
    }
    OPENSSL_cleanse(block, kBlockBytes);
}

SecretHasher::~SecretHasher() {
    EVP_MD_CTX_free(inner_);
    EVP_MD_CTX_free(outer_);
}

std::string SecretHasher::Hmac(std::string_view label, std::string_view input) const {
    // One context per thread, reused between calls: copying a state into it saves creating a
    // context for each hash.
    thread_local const Context work(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!work) throw std::bad_alloc();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Check(EVP_MD_CTX_copy_ex(work.get(), inner_));
    Check(EVP_DigestUpdate(work.get(), label.data(), label.size()));
    Check(EVP_DigestUpdate(work.get(), input.data(), input.size()));
    Check(EVP_DigestFinal_ex(work.get(), digest, &length));
    // The inner digest is finished and sits in digest, so the same context can take the outer
    // state.
    Check(EVP_MD_CTX_copy_ex(work.get(), outer_));
    Check(EVP_DigestUpdate(work.get(), digest, length));
    Check(EVP_DigestFinal_ex(work.get(), digest, &length));
    // These are 32 raw bytes, not text, and may include NUL, so the length is passed along.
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
    // Starts at one character and grows by two, a byte 0xa7 adding "a7". The 32 hash bytes give at
    // most 65 characters, so kPublicIdLength must not be larger.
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
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both. Its
    // running time does not depend on where the bytes differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace fuwarin::server
