#pragma once

#include <string>

namespace CLI {
class App;
}

// Adds the subcommands "simulate" (one battle played headless by the autoplayer, reported as
// one JSON line) and "balance" (every stage of every map with a plausible record, as a table
// of win rates). assetsDir and language are read once the command line is parsed.
void AddBattleCommands(CLI::App& cli, const std::string& assetsDir, const int& language);
