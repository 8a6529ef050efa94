#pragma once

#include <string>

#include "engine/Prefs.h"

// What the player is told when the preferences file fails, in either language.
class StoreFaultText {
public:
    // The cause alone: "the disk is full".
    static std::string Cause(eng::Prefs::Fault fault, bool japanese);
    // The caution of a failed save: "could not save: the disk is full".
    static std::string SaveFailed(eng::Prefs::Fault fault, bool japanese);
    // The error screen's message: what failed, the file, and why.
    static std::string CannotOpen(const std::string& file, eng::Prefs::Fault fault, bool japanese);
    // The one line of the command line, always in English so logs and scripts can read it.
    static std::string CommandLine(const std::string& file, eng::Prefs::Fault fault);
};
