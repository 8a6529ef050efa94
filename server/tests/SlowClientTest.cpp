#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRequests.h"
#include "support/RawConnection.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"

namespace {

using namespace std::chrono_literals;

const std::string kTimeRequest = "GET " + game::kTime + " HTTP/1.1\r\nHost: x\r\n\r\n";

// A small server, so that a handful of slow clients would fill it.
class SlowClientTest : public testing::Test {
protected:
    ScratchDir dir;
    ServerProcess server{dir.Path().string(),
                         {false,
                          "127.0.0.1:0",
                          {"--max-connections", "24", "--max-connections-per-address", "6", "--header-timeout-ms",
                           "700", "--timeout-ms", "20000"}}};

    std::unique_ptr<RawConnection> Connect(const std::string& from) {
        return std::make_unique<RawConnection>(server.Port(), from);
    }

    // A request on a connection of its own, answered or not.
    bool Answered(const std::string& from) {
        RawConnection connection(server.Port(), from);
        connection.Send(kTimeRequest);
        return connection.ReadUntil("\r\n\r\n", 5s).substr(0, 15) == "HTTP/1.1 200 OK";
    }

    void TearDown() override { EXPECT_EQ(server.Stop(), 0) << server.LogText(); }
};

TEST_F(SlowClientTest, OneAddressCannotCrowdOthersOutAndItsSlowHeadersAreCut) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(Connect("127.0.0.2"));
        slow.back()->Send("GET " + game::kTime + " HTTP/1.1\r\nHo");  // and never the rest
    }
    int answered = 0;
    for (int i = 0; i < 20; ++i) answered += Answered("127.0.1." + std::to_string(1 + i)) ? 1 : 0;
    EXPECT_EQ(answered, 20);

    // all but the address's allowance were closed at once, the rest at the header deadline
    int closedAtOnce = 0;
    for (auto& connection : slow) {
        bool closed = false;
        connection->ReadUntilClosed(50ms, &closed);
        closedAtOnce += closed ? 1 : 0;
    }
    EXPECT_GE(closedAtOnce, 94);
    const auto start = std::chrono::steady_clock::now();
    for (auto& connection : slow) {
        bool closed = false;
        connection->ReadUntilClosed(5s, &closed);
        EXPECT_TRUE(closed);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);

    // a connection that sends nothing is held no longer than one that sends half a header
    RawConnection silent(server.Port());
    bool closed = false;
    silent.ReadUntilClosed(5s, &closed);
    EXPECT_TRUE(closed);
}

TEST_F(SlowClientTest, FullServerClosesTheLongestIdleConnectionForANewOne) {
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 24; ++i) {
        idle.push_back(Connect("127.0.2." + std::to_string(1 + i / 6)));
        idle.back()->Send(kTimeRequest);
        ASSERT_NE(idle.back()->ReadUntil("\r\n\r\n", 5s).find("200 OK"), std::string::npos) << i;
        std::this_thread::sleep_for(5ms);  // so that each has been idle a little less than the one before
    }
    EXPECT_TRUE(Answered("127.0.3.1"));
    bool closed = false;
    idle.front()->ReadUntilClosed(2s, &closed);
    EXPECT_TRUE(closed) << "the longest idle connection is still open";
    for (std::size_t i = 1; i < idle.size(); ++i) {
        idle[i]->Send(kTimeRequest);
        EXPECT_NE(idle[i]->ReadUntil("\r\n\r\n", 5s).find("200 OK"), std::string::npos) << i;
    }
}

}  // namespace
