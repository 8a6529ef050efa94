#pragma once

#include <string>

namespace CLI {
class App;
}

// Adds the subcommand "check-data", which checks the tables and layout data under the
// folder assetsDir names once the command line is parsed, prints each fault and ends the
// program with status 0 (sound) or 1 (faults).
void AddCheckDataCommand(CLI::App& cli, const std::string& assetsDir);

// Before the game starts: the data folder exists and its tables and layout data are sound.
// Otherwise prints one clear error (and the first faults) to stderr and returns false.
bool CheckDataAtStart(const std::string& assetsDir);
