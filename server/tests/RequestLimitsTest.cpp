/*
 * Sends requests and command lines that the server must turn down, and checks both the answer and
 * that nothing was changed by them. Well-formed HTTP with bad contents goes through a normal
 * client over HTTPS, against a stored profile and record that are read again after each refusal.
 * Broken or ambiguous HTTP is written byte by byte to a plain loopback socket, since a normal
 * client would not produce it. The last tests cover slow or idle connections and start-up
 * settings, where the process exit code and its output are the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/GameRequests.h"
#include "support/HttpClient.h"
#include "support/RawConnection.h"
#include "support/ScratchDir.h"
#include "support/ServerProcess.h"
#include "support/TestCertificate.h"

namespace {

using namespace std::chrono_literals;

const std::string kPlayer = "a1b2c3d4e5f6";
const std::string kPass = "k7m2x9";
const std::string kForm = "Content-Type: application/x-www-form-urlencoded";

// Encodes a copy of the fields with one value replaced, so that a case differs from a good request
// in just that field. A name that is not in the list changes nothing.
std::string Field(const Fields& fields, const std::string& name, const std::string& value) {
    Fields changed = fields;
    for (auto& [n, v] : changed) {
        if (n == name) v = value;
    }
    return HttpClient::Encode(changed);
}

// Everything the endpoints must refuse, over HTTPS with a stored profile and take-over record in
// place; after each refusal both must read back exactly as before (the ranking is rebuilt after
// every change, so a change would show at once).
class RefusedRequestTest : public testing::Test {
protected:
    ScratchDir dir;
    ServerProcess server{dir.Path().string(), {true, "127.0.0.1:0", {"--ranking-refresh-ms", "0"}}};
    HttpClient client{server.BaseUrl()};
    std::string record = game::SaveRecord("ふわ", "d");
    // The ranking body as SetUp found it, the baseline for every later comparison.
    std::string ranking;

    // The assertions stop a test whose starting data could not be stored, as its later comparisons
    // would mean nothing.
    void SetUp() override {
        ASSERT_EQ(client.Post(game::kNewProfile, game::Profile(kPlayer, "ふわりん", 9)).status, 200);
        ASSERT_EQ(client.Post(game::kUpload, game::Upload(kPass, kPlayer, record)).status, 200);
        ranking = client.Get(game::kRanking).body;
    }

    // A refused download answers "null", so finding the savedata field shows that the pass still
    // opens a record.
    void ExpectNothingChanged(const std::string& what) {
        EXPECT_EQ(client.Get(game::kRanking).body, ranking) << what;
        const HttpResult download = client.Get(game::kDownload, game::Download(kPass, kPlayer));
        EXPECT_NE(download.body.find("\"savedata\""), std::string::npos) << what;
    }

    void TearDown() override { EXPECT_EQ(server.Stop(), 0) << server.LogText(); }
};

struct Refused {
    std::string what;
    std::string method;
    std::string path;
    std::string body;  // the query for GET
    long status;
    // Defaults to the form type, so only a case about the content type has to name one.
    std::string contentType = kForm;
};

TEST_F(RefusedRequestTest, MalformedRequestsGetA4xxAndChangeNothing) {
    // The rank of 99 and the other name differ from the stored profile, so a write accepted by
    // mistake would alter the ranking.
    const Fields profile = game::Profile(kPlayer, "mallory", 99);
    const Fields upload = game::Upload("n3wp4s", kPlayer, game::SaveRecord("x", "y"));
    const std::string deck = game::FirstDeck();
    // Several cases sit just past a limit: 2147483648 is one more than a signed 32-bit number
    // holds. The short deck loses 8 characters, the length of an empty slot "-1,0,-1,". Text added
    // after encoding, such as %G1, reaches the server as written. The record of 400 KiB is refused
    // with 400 for its own length, while the body of 600 KiB in the next test gets 413.
    const Refused cases[] = {
        {"unknown path", "GET", "/Kalvento/UserData/../UserData/timeget.php", "", 404},
        {"unknown endpoint", "POST", "/Kalvento/UserData/admin.php", "a=1", 404},
        {"GET on a post", "GET", game::kProfile, "", 405},
        {"POST on a get", "POST", game::kRanking, "version=0", 405},
        {"JSON body", "POST", game::kProfile, "{\"uid\":\"x\"}", 415, "Content-Type: application/json"},
        {"field missing", "POST", game::kProfile, HttpClient::Encode({profile.begin(), profile.end() - 1}), 400},
        {"field twice", "POST", game::kProfile, HttpClient::Encode(profile) + "&rank=100", 400},
        {"rank not a number", "POST", game::kProfile, Field(profile, "rank", "99x"), 400},
        {"rank past 32 bits", "POST", game::kProfile, Field(profile, "rank", "2147483648"), 400},
        {"uid with a quote", "POST", game::kProfile, Field(profile, "uid", "a1b2'--"), 400},
        {"uid too long", "POST", game::kProfile, Field(profile, "uid", std::string(33, 'a')), 400},
        {"name not UTF-8", "POST", game::kProfile, Field(profile, "name", "x") + "%FF", 400},
        {"name too long", "POST", game::kProfile, Field(profile, "name", std::string(257, 'n')), 400},
        {"broken escape", "POST", game::kProfile, HttpClient::Encode(profile) + "%G1", 400},
        {"deck short", "POST", game::kProfile, Field(profile, "deckdata", deck.substr(0, deck.size() - 8)), 400},
        {"deck with blanks", "POST", game::kProfile, Field(profile, "deckdata", "0, 1, 0," + deck.substr(6)), 400},
        {"deck of no character", "POST", game::kProfile, Field(profile, "deckdata", "5000,1,0," + deck.substr(6)), 400},
        {"record not doubled", "POST", game::kUpload, Field(upload, "savedata", R"({"userName":"\u3042"})"), 400},
        {"record not JSON", "POST", game::kUpload, Field(upload, "savedata", "{\"userName\":"), 400},
        {"record not an object", "POST", game::kUpload, Field(upload, "savedata", "[1,2]"), 400},
        {"record too long", "POST", game::kUpload,
         Field(upload, "savedata", "{\"a\":\"" + std::string(400 * 1024, 'a') + "\"}"), 400},
        {"completion not 1", "POST", game::kComplete, HttpClient::Encode({{"pass", kPass}, {"complete", "2"}}), 400},
        {"completion without pass", "POST", game::kComplete, "complete=1", 400},
        {"download without id", "GET", game::kDownload, "pass=" + kPass, 400},
        {"ranking with a bad lang", "GET", game::kRanking, "version=0&lang=ja", 400},
    };
    for (const Refused& c : cases) {
        // For GET the body column becomes the query string and the request itself is sent without
        // a body.
        const std::string path = c.method == "GET" && !c.body.empty() ? c.path + "?" + c.body : c.path;
        const HttpResult result = client.Send(c.method, path, c.method == "GET" ? "" : c.body, {c.contentType});
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.error << result.body;
        // Checked after each case and not once at the end, so a failure names the request that
        // caused the change.
        ExpectNothingChanged(c.what);
    }
    // the download answers its refusals with the game's "no record" so the player sees the error dialog
    EXPECT_EQ(client.Get(game::kDownload + "?pass=" + kPass).body, "null");
}

TEST_F(RefusedRequestTest, OversizedBodyIsRefusedBeforeItIsRead) {
    // curl announces a large body and waits for the server's go-ahead, as the game's client does
    const Fields upload = game::Upload("n3wp4s", kPlayer, "{\"a\":\"" + std::string(600 * 1024, 'a') + "\"}");
    const HttpResult result = client.Post(game::kUpload, upload);
    EXPECT_EQ(result.status, 413) << result.error;
    // The new pass opens nothing, so no part of the upload was kept.
    EXPECT_EQ(client.Get(game::kDownload, game::Download("n3wp4s", kPlayer)).body, "null");
    ExpectNothingChanged("oversized upload");
}

// Requests no well-behaved client sends, on plain HTTP over loopback.
class RawRequestTest : public testing::Test {
protected:
    ScratchDir dir;
    // TLS is off here so that the test can write the request bytes itself.
    ServerProcess server{dir.Path().string(), {false, "127.0.0.1:0", {"--ranking-refresh-ms", "0"}}};

    // Each exchange has its own connection, so bytes left over from one case cannot be taken for
    // the start of the next.
    std::string Exchange(const std::string& bytes) {
        RawConnection connection(server.Port());
        connection.Send(bytes);
        return connection.ReadUntilClosed(5s);
    }

    void TearDown() override { EXPECT_EQ(server.Stop(), 0) << server.LogText(); }
};

TEST_F(RawRequestTest, UnreadableHttpIsRefused) {
    // Ends after a header line and without the blank line, so that each case can add its own
    // framing headers and then close the header.
    const std::string post = "POST " + game::kProfile + " HTTP/1.1\r\nHost: x\r\n" + kForm + "\r\n";
    std::string oversizedChunks;
    // Each chunk holds 0x4000 = 16384 bytes, and 40 of them make 655360. No single chunk is large,
    // so the limit has to apply to the running total.
    for (int i = 0; i < 40; ++i) oversizedChunks += "4000\r\n" + std::string(0x4000, 'a') + "\r\n";
    // The case with a length of 900000 sends no body at all: the announced length alone must bring
    // the 413.
    const struct {
        std::string what;
        std::string bytes;
        std::string answer;
    } cases[] = {
        {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
        {"bad content length", post + "Content-Length: 12x\r\n\r\nuid=1", "HTTP/1.1 400"},
        {"header too large", "GET " + game::kTime + " HTTP/1.1\r\nX-Pad: " + std::string(9000, 'p') + "\r\n\r\n",
         "HTTP/1.1 431"},
        {"length past the limit", post + "Content-Length: 900000\r\n\r\n", "HTTP/1.1 413"},
        {"chunks past the limit", post + "Transfer-Encoding: chunked\r\n\r\n" + oversizedChunks + "0\r\n\r\n",
         "HTTP/1.1 413"},
        {"broken chunk", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        const std::string answer = Exchange(c.bytes);
        EXPECT_EQ(answer.substr(0, c.answer.size()), c.answer) << c.what << ":\n" << answer.substr(0, 200);
    }
    // A good request after all the bad ones shows that the server still works. It asks for the
    // connection to be closed so that the read ends with the answer.
    const std::string time = Exchange("GET " + game::kTime + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(time.substr(0, 15), "HTTP/1.1 200 OK");
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Framings that two readers could take differently are refused, the connection is closed, and
// what follows the header is never read as a request of its own.
TEST_F(RawRequestTest, AmbiguousFramingIsRefusedAndTheConnectionClosed) {
    // A complete, valid request placed behind the doubtful one. If the server took it for a
    // request of its own, a second status line would appear in the answer.
    const std::string smuggled = "GET " + game::kTime + " HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post = "POST " + game::kProfile + " HTTP/1.1\r\nHost: x\r\n" + kForm + "\r\n";
    // One chunk of 5 bytes, "uid=1", followed by the zero-size chunk that ends a body.
    const std::string chunk = "5\r\nuid=1\r\n0\r\n\r\n";
    // The two lengths are refused although they agree. In the NUL case sizeof counts the whole
    // literal past the embedded NUL, and the 1 subtracted is the terminator.
    const struct {
        std::string what;
        std::string bytes;
    } cases[] = {
        {"an encoding other than chunked", post + "Transfer-Encoding: gzip\r\n\r\n" + smuggled},
        {"chunked not alone", post + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunk + smuggled},
        {"chunked not last", post + "Transfer-Encoding: chunked, gzip\r\n\r\n" + chunk + smuggled},
        {"chunked twice", post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk},
        {"chunked and a length", post + "Transfer-Encoding: chunked\r\nContent-Length: 10\r\n\r\n" + chunk},
        {"chunked on HTTP/1.0", "POST " + game::kProfile + " HTTP/1.0\r\n" + kForm +
                                    "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk + smuggled},
        {"two lengths", post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nuid=1" + smuggled},
        {"a signed length", post + "Content-Length: +5\r\n\r\nuid=1" + smuggled},
        {"a folded header", post + "X-Note: a\r\n Content-Length: 5\r\n\r\nuid=1" + smuggled},
        {"a blank before the colon", post + "Content-Length : 5\r\n\r\nuid=1" + smuggled},
        {"lines ended by LF alone", "GET " + game::kTime + " HTTP/1.1\nHost: x\n\n" + smuggled},
        {"a NUL in a header", post + std::string("X-Note: a\0b\r\n\r\n", sizeof "X-Note: a\0b\r\n\r\n" - 1) + smuggled},
        {"HTTP/2 in HTTP/1 clothes", "GET " + game::kTime + " HTTP/2.0\r\nHost: x\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RawConnection connection(server.Port());
        connection.Send(c.bytes);
        bool closed = false;
        // The flag tells a connection closed by the server from a read that merely ran out of its
        // five seconds.
        const std::string answer = connection.ReadUntilClosed(5s, &closed);
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << c.what << ":\n" << answer.substr(0, 200);
        // Exactly one status line means one answer: the refusal, and nothing for the bytes behind
        // it.
        EXPECT_EQ(CountOf(answer, "HTTP/1.1 "), 1u) << c.what << ":\n" << answer;
        EXPECT_TRUE(closed) << c.what;
    }
}

// Uses the less common but legal parts of chunked coding: a chunk extension, a trailer field and a
// capital letter in the coding's name. The strict checks on framing must not reject these.
TEST_F(RawRequestTest, ChunkedBodyAloneIsReadAndTheConnectionGoesOn) {
    const std::string body = HttpClient::Encode(game::Profile("a1b2c3d4e5f6", "chunky", 4));
    std::string chunked;
    for (std::size_t at = 0; at < body.size(); at += 50) {
        const std::string part = body.substr(at, 50);
        char size[16];
        // Chunk sizes are hexadecimal, so a full part of 50 bytes is announced as "32". The last
        // part may be shorter, and two digits fit the buffer easily.
        std::snprintf(size, sizeof size, "%zx", part.size());
        chunked += std::string(size) + ";note=x\r\n" + part + "\r\n";
    }
    chunked += "0\r\nX-Trailer: t\r\n\r\n";
    RawConnection connection(server.Port());
    // Both requests go out in one write. The second is answered only if the server stops reading
    // the body exactly after the trailer's blank line.
    connection.Send("POST " + game::kProfile + " HTTP/1.1\r\nHost: x\r\n" + kForm +
                    "\r\nTransfer-Encoding: Chunked\r\n\r\n" + chunked + "GET " + game::kRanking +
                    " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string answers = connection.ReadUntilClosed(5s);
    EXPECT_EQ(CountOf(answers, "HTTP/1.1 200 OK"), 2u) << answers;
    // The name in the ranking proves that the chunks were joined into the right form and stored,
    // not just answered with 200.
    EXPECT_NE(answers.find("\"name\":\"chunky\""), std::string::npos) << answers;
}

TEST(RawRequest, StalledClientIsCutOff) {
    ScratchDir dir;
    ServerProcess server{dir.Path().string(),
                         {false, "127.0.0.1:0", {"--timeout-ms", "300", "--header-timeout-ms", "300"}}};
    RawConnection stalled(server.Port());
    // The blank line that ends a header is left out, so the request never becomes complete.
    stalled.Send("GET " + game::kTime + " HTTP/1.1\r\nHost: x\r\n");
    bool closed = false;
    const std::string answer = stalled.ReadUntilClosed(5s, &closed);
    EXPECT_TRUE(closed);
    // A client that never finished its request is disconnected without any answer.
    EXPECT_EQ(answer, "");

    RawConnection idle(server.Port());
    // This request is complete and HTTP/1.1 keeps connections open by default, so it is the
    // server's 300 ms timeout that must end the connection, well within the 5 s allowed for
    // reading.
    idle.Send("GET " + game::kTime + " HTTP/1.1\r\nHost: x\r\n\r\n");
    idle.ReadUntilClosed(5s, &closed);
    EXPECT_TRUE(closed) << "an idle keep-alive connection stays open";
    EXPECT_EQ(server.Stop(), 0) << server.LogText();
}

TEST(CommandLine, RefusesUnsafeOrIncompleteSettings) {
    // A marker and not a real exit code: such cases accept any code other than 0, while the rest
    // must match theirs exactly.
    constexpr int kRefusedByParser = -1;  // the option parser's own exit codes
    ScratchDir dir;
    const std::string db = dir.File("server.db");
    // Most cases leave out or spoil one setting. The two addresses outside loopback are refused
    // when no certificate is given, and port 0 lets the system choose a free port.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string says;
    } cases[] = {
        {{"--help"}, 0, "--secret-file"},
        {{"--listen", "0.0.0.0:0", "--db", db}, 2, "loopback"},
        {{"--listen", "192.168.1.5:8080", "--db", db}, 2, "loopback"},
        {{"--listen", "127.0.0.1", "--db", db}, 2, "ADDR:PORT"},
        {{"--listen", "127.0.0.1:0", "--db", db, "--cert", TestCertificate::Get().certFile}, kRefusedByParser, "--key"},
        {{"--listen", "127.0.0.1:0"}, kRefusedByParser, "--db"},
        {{"--listen", "127.0.0.1:0", "--db", db, "--secret-file", dir.File("missing")}, 1, "secret"},
    };
    for (const auto& c : cases) {
        const ServerProcess::Exit exit = ServerProcess::RunToExit(c.args);
        if (c.code == kRefusedByParser) {
            EXPECT_NE(exit.code, 0) << c.says << ":\n" << exit.output;
        } else {
            EXPECT_EQ(exit.code, c.code) << c.says << ":\n" << exit.output;
        }
        // The output must mention the setting at fault, so a process that failed for some other
        // reason does not pass.
        EXPECT_NE(exit.output.find(c.says), std::string::npos) << exit.output;
    }
}

}  // namespace
