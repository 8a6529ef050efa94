#include "CheckDataCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "data/DataChecker.h"
#include "engine/Resources.h"

void AddCheckDataCommand(CLI::App& cli, const std::string& assetsDir) {
    CLI::App* command = cli.add_subcommand("check-data", "Check the tables and layout data; print each fault");
    // The global options (--assets) may follow the subcommand.
    command->fallthrough();
    command->callback([&assetsDir] {
        const eng::Resources resources(assetsDir);
        // A runtime error carries the exit status out of the parse without any message.
        throw CLI::RuntimeError(RunDataChecks(resources, std::cout));
    });
}
