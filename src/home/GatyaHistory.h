#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SavableSingleton.h"

// The player's last gacha draws, newest first. It is kept in the preferences store under a
// key of its own and saved with the save record in one transaction, never inside the record:
// the record's text keeps the form that the take-over and the server rely on.
class GatyaHistory : public SavableSingleton<GatyaHistory> {
public:
    static constexpr const char* SAVE_KEY = "GatyaHistory";
    static constexpr size_t MAX_PULLS = 100;

    // One character drawn.
    struct Pull {
        std::string time;  // UTC, "2025-01-31T09:05:00Z"
        std::string groupName;
        std::string groupName_en;
        int character = 0;  // its SaveNumber
        int rareRate = 0;

        bool operator==(const Pull&) const = default;
    };

    std::vector<Pull> pulls;

    // Puts a draw first; the oldest beyond the last 100 are dropped.
    void Add(Pull pull);

    std::string ToJson() const;
    // {"pulls":[{"time":…,"groupName":…,"groupName_en":…,"character":…,"rareRate":…},…]};
    // nothing when the text is not such a record.
    static std::optional<GatyaHistory> FromJson(std::string_view text);

    // A moment as stored ("2025-01-31T09:05:00Z").
    static std::string StoredTime(std::time_t moment);
    // A stored moment as the player's clock showed it ("2025/01/31 18:05"); a text that is no
    // stored moment is shown as it is.
    static std::string LocalTime(const std::string& stored);
};
