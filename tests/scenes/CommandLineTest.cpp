/*
 * Runs the built game as a separate process and judges it by its exit status and printed text: bad
 * numbers, the order of options, and missing data. A test puts together an argument string,
 * RunGame passes it to the shell and waits for the end, and Outcome carries back both results.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ScratchDir.h"

namespace {

struct Outcome {
    // The exit code, or -1 when the pipe could not be opened or the process did not exit normally.
    int status;
    std::string output;  // stdout and stderr together
};

// Runs the real program with these arguments (a shell word list).
Outcome RunGame(const std::string& arguments) {
    // The dummy SDL drivers let the game run without a display or sound device. The arguments go
    // in unquoted for the shell to split, so a path among them must not contain spaces.
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + FUWARIN_BINARY +
                                " --server http://127.0.0.1:9 " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    // The output is read to its end before pclose, so the game cannot get stuck writing to a full
    // pipe.
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose returns a wait status, from which an exit code can be taken only if WIFEXITED holds.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

// Every number on the command line is checked: a clear message naming the option and a
// non-zero status, never a crash or a run with a value the game cannot use.
TEST(CommandLineTest, NumbersOutOfRangeAreRefusedWithAMessage) {
    ScratchDir dir;
    const std::string prefs = " --prefs " + dir.File("p.db") + " ";
    // Words such as inf, nan and 1e12 are valid to the usual floating-point parsers, so parsing
    // alone does not stop them. In "0,99" only the second entry is bad, so a list has to be
    // checked to its end.
    const struct {
        const char* arguments;
        const char* message;
    } kCases[] = {
        {"--language 99 run --headless", "--language"},
        {"--language x run --headless", "--language"},
        {"--width 0 run --headless", "--width"},
        {"--height 100000 run --headless", "--height"},
        {"--seed -1 run --headless", "--seed"},
        {"--seed many run --headless", "--seed"},
        {"run --headless --frames -1", "--frames"},
        {"run --headless --frames 1e12", "--frames"},
        {"run --headless --seconds inf", "--seconds"},
        {"run --headless --seconds nan", "--seconds"},
        {"run --headless --seconds -2", "--seconds"},
        {"simulate --mugen --start 0", "--start"},
        {"simulate --mugen --max-stages -1", "--max-stages"},
        {"simulate --plausible --strength inf", "--strength"},
        {"simulate --plausible --strength 0", "--strength"},
        {"balance --seeds 0", "--seeds"},
        {"balance --maps x", "--maps"},
        {"balance --maps 0,99", "--maps"},
        {"balance --strength nan", "--strength"},
    };
    for (const auto& c : kCases) {
        const Outcome outcome = RunGame(prefs + c.arguments);
        EXPECT_NE(outcome.status, 0) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.status, -1) << c.arguments << " crashed:\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}

// The global options may come after the subcommand too, and the global seed is the one the
// simulator plays.
TEST(CommandLineTest, GlobalOptionsFollowTheSubcommandAndTheSeedReachesTheSimulator) {
    ScratchDir dir;
    const Outcome shot =
        RunGame("screenshot --out " + dir.File("a.png") + " --prefs " + dir.File("p.db") + " --language 22");
    EXPECT_EQ(shot.status, 0) << shot.output;
    EXPECT_TRUE(std::filesystem::exists(dir.File("a.png")));
    for (const char* order : {"--seed 7 simulate", "simulate --seed 7"}) {
        const Outcome simulated = RunGame(std::string(order) + " --map 0 --stage 0");
        EXPECT_EQ(simulated.status, 0) << simulated.output;
        // The comma is part of the search, so a seed of 70 would not pass for 7.
        EXPECT_NE(simulated.output.find("\"seed\":7,"), std::string::npos) << order << "\n" << simulated.output;
    }
}

// Without its data the game says so once, at the start.
TEST(CommandLineTest, MissingDataIsOneClearErrorAtStart) {
    ScratchDir dir;
    // A data folder with an empty Table inside: the second case finds a folder and must fail on
    // its contents, whereas "none" does not exist at all.
    std::filesystem::create_directories(dir.File("assets/Table"));
    const struct {
        std::string assets;
        const char* message;
    } kCases[] = {
        {dir.File("none"), "no game data folder"},
        {dir.File("assets"), "cannot be used"},
    };
    for (const auto& c : kCases) {
        const Outcome outcome =
            RunGame("--assets " + c.assets + " --prefs " + dir.File("p.db") + " run --headless --frames 5");
        EXPECT_EQ(outcome.status, 1) << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        // This is the usual text of std::bad_optional_access; finding it would mean the game had
        // gone on and reached for data that was not there.
        EXPECT_EQ(outcome.output.find("bad optional access"), std::string::npos) << outcome.output;
    }
}
