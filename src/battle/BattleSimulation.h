#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/BattleAutoPlayer.h"

namespace eng {
class App;
}

// One battle played headless by the autoplayer, from the opening to the result, on the real
// battle screen. The app is the caller's: its clock, input and random source are used, and
// the record it plays with replaces the app's stored one.
class BattleSimulation {
public:
    struct Options {
        int mapNumber = 0;
        int stageNumber = 0;
        bool mugen = false;
        int mugenStart = 1;
        int mugenMaxStages = 3;
        int speed = 1;
        uint64_t seed = 1;
        // The player's record as stored text; none for a new player.
        std::optional<std::string> record;
        // Plays with the record a player could have by this stage instead.
        bool plausible = false;
        float strength = 1;
        BattleAutoPlayer::Tactic tactic = BattleAutoPlayer::Tactic::Normal;
        // A picture of the running battle at this many game seconds, and of the revealed result.
        std::string screenshot;
        float screenshotAt = 30;
        std::string resultScreenshot;
        // Gives up (a defeat) after this much game time.
        float maxGameSeconds = 3600;
    };

    struct Result {
        bool won = false;
        int lives = 0;
        long frames = 0;
        double gameSeconds = 0;
        int kills = 0;
        int gold = 0;
        int expMeet = 0;
        int crystals = 0;
        int mugenStagesCleared = 0;
        double wallMs = 0;

        // One line of JSON; the same seed gives the same line but for wallMs.
        std::string ToJson(const Options& options) const;
    };

    static Result Run(eng::App& app, const Options& options);
};
