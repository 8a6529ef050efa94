/*
 * Provides the server's secret from a file or from an environment variable. ReadOrCreate tries to
 * create the file and then reads it back in either case, so a new secret and an old one take the
 * same path through Checked. Failures are thrown as exceptions that name the source but not the
 * secret.
 */
#include "SecretFile.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace fuwarin::server {

namespace {

std::runtime_error Failure(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

std::string NewSecretText() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the secret");
    static constexpr char kHex[] = "0123456789abcdef";
    // Gives 64 hex digits and a line feed, 65 bytes; Checked strips the line feed again on
    // reading.
    std::string text;
    for (unsigned char b : bytes) {
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    OPENSSL_cleanse(bytes, sizeof bytes);
    return text + "\n";
}

// A crash right after start-up must not lose the file while codes hashed with it are stored.
void SyncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "data/secret" gives "data", "/secret" gives "/", and a bare "secret" gives the current
    // directory.
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened is not an error: the file itself is already written and
    // synced.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Exclusive creation: when two servers start at once, one writes and both read the same secret.
bool CreateExclusively(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // An existing file is the normal case after the first start, and it is left untouched.
        if (errno == EEXIST) return false;
        throw Failure("cannot create the secret file", path);
    }
    std::string text = NewSecretText();
    // A short write counts as a failure like any other, and fsync runs only after a full one.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    OPENSSL_cleanse(text.data(), text.size());
    ::close(fd);
    // The file is removed, as otherwise the next start would find it and take a cut-off secret for
    // the real one.
    if (!written) {
        ::unlink(path.c_str());
        throw Failure("cannot write the secret file", path);
    }
    SyncDirectoryOf(path);
    return true;
}

// Without trailing blanks or line breaks, and long enough; source names it in the error.
std::string Checked(std::string secret, const std::string& source) {
    // Only the end is trimmed; leading blanks are part of the secret. The length is checked after
    // trimming, so padding does not help a short secret.
    while (!secret.empty() && std::string_view(" \t\r\n").find(secret.back()) != std::string_view::npos) {
        secret.pop_back();
    }
    if (secret.size() < SecretFile::kMinimumBytes) {
        throw std::runtime_error(source + " holds fewer than " + std::to_string(SecretFile::kMinimumBytes) + " bytes");
    }
    return secret;
}

}  // namespace

std::string SecretFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read the secret file", path);
    return Checked(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                   "the secret file " + path);
}

std::optional<std::string> SecretFile::FromEnvironment() {
    const char* text = std::getenv(kVariable);
    // An unset variable gives nothing, but one that is set and too short throws, so a bad value is
    // not silently replaced by another source.
    if (!text) return std::nullopt;
    return Checked(text, std::string("the variable ") + kVariable);
}

std::string SecretFile::ReadOrCreate(const std::string& path, bool& created) {
    created = CreateExclusively(path);
    return Read(path);
}

}  // namespace fuwarin::server
