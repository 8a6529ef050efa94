#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

// Adds the subcommands "simulate" (one battle played headless by the autoplayer, reported as
// one JSON line) and "balance" (every stage of every map with a plausible record, as a table
// of win rates). The global options are read once the command line is parsed: simulate plays
// the --prefs record (read only) with the --seed (0: seed 1).
struct BattleCommandGlobals {
    const std::string& assetsDir;
    const std::string& prefs;
    const int& language;
    const uint64_t& seed;
};
void AddBattleCommands(CLI::App& cli, BattleCommandGlobals globals);
