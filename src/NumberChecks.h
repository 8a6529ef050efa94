#pragma once

#include <CLI/CLI.hpp>

// Checks of the command line's numbers beyond what their types take: NaN and infinities get
// through CLI11's own range checks, so every float is also required to be finite.
class NumberChecks {
public:
    // Finite and at least 0.
    static CLI::Validator FiniteNonNegative();
    // Finite and above 0.
    static CLI::Validator FinitePositive();
};
