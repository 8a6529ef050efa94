#pragma once

#include <optional>
#include <string>

namespace fuwarin::server {

// The key of the take-over password hashes. Losing or changing it makes every issued code
// useless, so it lives in a file of its own that the server creates once and then only reads.
class SecretFile {
public:
    static constexpr std::size_t kMinimumBytes = 16;

    // The variable that may hold the secret instead of a file, for instances that share it.
    static constexpr const char* kVariable = "FUWARIN_SERVER_SECRET";

    // Reads the secret at path: the file's bytes without trailing blanks or line breaks.
    static std::string Read(const std::string& path);
    // The secret in kVariable, when it is set.
    static std::optional<std::string> FromEnvironment();
    // Reads the secret, or creates the file first (32 random bytes in hex, mode 0600) when there
    // is none; created tells which happened.
    static std::string ReadOrCreate(const std::string& path, bool& created);
};

}  // namespace fuwarin::server
