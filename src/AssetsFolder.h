#pragma once

#include <string>

// Where the game's data is when --assets does not say: beside an installed binary
// (BIN/../share/fuwarin/assets), in the source tree of a build, or in the installed data folder.
std::string DefaultAssetsFolder();
// The running program's own file, from /proc/self/exe (empty when unknown).
std::string ThisProgram();
