#pragma once

#include <string>

namespace CLI {
class App;
}

// Adds "export-save FILE" and "import-save FILE": the player's save record written to a save
// file, or read from one and, once the player has agreed, put in place of the stored record
// (which stays as the previous copy). They work on the preferences file prefsPath names once
// the command line is parsed (empty: the default one) and end the program with status 0 or 1.
void AddSaveFileCommands(CLI::App& cli, const std::string& prefsPath);
