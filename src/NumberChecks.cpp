/*
 * Builds CLI11 validators on one shared check, where an empty result accepts the text and any
 * other result is the error to show.
 */
#include "NumberChecks.h"

#include <cmath>
#include <string>

namespace {

CLI::Validator FiniteAbove(bool zeroAllowed, const std::string& description, const std::string& name) {
    return CLI::Validator(
        [zeroAllowed, description](std::string& text) -> std::string {
            double value = 0;
            // The conversion goes first, so value is judged only once the text has parsed. With
            // zeroAllowed false, both 0 and -0 are refused.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0 ||
                (!zeroAllowed && value == 0)) {
                return "needs a " + description + " number, not " + text;
            }
            return {};
        },
        name);
}

}  // namespace

CLI::Validator NumberChecks::FiniteNonNegative() { return FiniteAbove(true, "finite, non-negative", "NONNEGATIVE"); }

CLI::Validator NumberChecks::FinitePositive() { return FiniteAbove(false, "finite, positive", "POSITIVE"); }
