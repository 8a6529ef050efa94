/*
 * Runs the data checks in two ways. The subcommand prints to standard output and passes the result
 * of RunDataChecks on as the exit status; CheckDataAtStart writes a few faults to standard error
 * and returns whether the data can be used.
 */
#include "CheckDataCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "data/DataChecker.h"
#include "engine/Resources.h"

void AddCheckDataCommand(CLI::App& cli, const std::string& assetsDir) {
    CLI::App* command = cli.add_subcommand("check-data", "Check the tables and layout data; print each fault");
    // The global options (--assets) may follow the subcommand.
    command->fallthrough();
    // assetsDir is held by reference and read once the command line is parsed, so it must outlive
    // the parse.
    command->callback([&assetsDir] {
        const eng::Resources resources(assetsDir);
        // A runtime error carries the exit status out of the parse without any message.
        throw CLI::RuntimeError(RunDataChecks(resources, std::cout));
    });
}

namespace {
constexpr size_t kFaultsShownAtStart = 3;
}  // namespace

bool CheckDataAtStart(const std::string& assetsDir) {
    std::error_code ec;
    // The form with an error code gives false for a missing folder instead of throwing.
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        std::fprintf(stderr, "error: no game data folder at %s (see --assets)\n", assetsDir.c_str());
        return false;
    }
    const eng::Resources resources(assetsDir);
    const std::vector<DataChecker::Fault> faults = DataChecker(resources).Run();
    if (faults.empty()) return true;
    std::fprintf(stderr, "error: the game data in %s cannot be used (fuwarin check-data lists every fault):\n",
                 assetsDir.c_str());
    for (size_t i = 0; i < faults.size() && i < kFaultsShownAtStart; ++i) {
        const DataChecker::Fault& fault = faults[i];
        const std::string line = fault.line > 0 ? ":" + std::to_string(fault.line) : "";
        std::fprintf(stderr, "  %s%s: %s\n", fault.file.c_str(), line.c_str(), fault.message.c_str());
    }
    return false;
}
