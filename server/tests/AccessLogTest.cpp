/*
 * Runs the real server with different access log options, sends it time requests and counts their
 * lines afterwards. The server is stopped before any log is read, so the counts are taken when
 * nothing more is written. Standard error is checked as well, since request lines must not end up
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameRequests.h"
#include "support/HttpClient.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts successful time requests only, as the status is part of the text searched for.
std::size_t TimeLines(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("GET /Kalvento/UserData/timeget.php 200"); at != std::string::npos;
         at = text.find("GET /Kalvento/UserData/timeget.php 200", at + 1)) {
        ++count;
    }
    return count;
}

TEST(AccessLog, FileIsRenamedPastItsSizeAndNoLineIsLost) {
    ScratchDir dir;
    const std::string file = dir.File("access.log");
    ServerProcess server(dir.Path().string(),
                         {false, "127.0.0.1:0", {"--access-log", file, "--access-log-max-kb", "4"}});
    HttpClient client(server.BaseUrl());
    constexpr int kRequests = 60;  // some 5 KB of lines: one renaming
    for (int i = 0; i < kRequests; ++i) ASSERT_EQ(client.Get(game::kTime).status, 200);
    ASSERT_EQ(server.Stop(), 0) << server.LogText();

    const std::string current = ReadText(file);
    const std::string previous = ReadText(file + ".1");
    // The file is renamed only once it has reached 4 KB, and the new one must still be below that.
    EXPECT_GE(previous.size(), 4096u);
    EXPECT_LT(current.size(), 4096u);
    // At some 85 bytes a line, about 49 lines are in the renamed file and 11 in the current one;
    // together they must make 60.
    EXPECT_EQ(TimeLines(previous) + TimeLines(current), static_cast<std::size_t>(kRequests));
    EXPECT_EQ(TimeLines(server.LogText()), 0u);  // standard error keeps only the notes
}

TEST(AccessLog, CanBeTurnedOff) {
    ScratchDir dir;
    ServerProcess server(dir.Path().string(), {false, "127.0.0.1:0", {"--access-log", "off"}});
    HttpClient client(server.BaseUrl());
    for (int i = 0; i < 5; ++i) ASSERT_EQ(client.Get(game::kTime).status, 200);
    ASSERT_EQ(server.Stop(), 0);
    const std::string log = server.LogText();
    EXPECT_EQ(TimeLines(log), 0u);
    // Finding the start-up note shows that the log was captured, so the zero above means
    // something.
    EXPECT_NE(log.find("listening on"), std::string::npos) << log;
}

}  // namespace
