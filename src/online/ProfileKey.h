#pragma once

#include <optional>
#include <string>
#include <string_view>

class SaveData;

// The key that proves to the server that a profile is this player's: 128 random bits from the
// operating system's secure source, as 32 lowercase hex digits, kept in the save record. It is a
// secret: no log line or screen ever shows it.
class ProfileKey {
public:
    static constexpr size_t kDigits = 32;

    // A new key, or none when the secure source fails.
    static std::optional<std::string> Make();
    // Whether the server would take the text as a key.
    static bool IsWellFormed(std::string_view text);
    // The record's key, made and stored first when it has none the server would take; none when
    // no new key could be made or stored, since a profile bound to a key the device may lose would
    // be locked for good.
    static std::optional<std::string> Ensure(SaveData& save);
};
