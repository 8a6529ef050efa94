/*
 * Runs the HTTP client against real servers on the loopback interface and checks what goes over
 * the wire and what comes back. LoopbackServer records requests on its own thread and answers
 * through a handler; TlsServer runs openssl as a child process. The client makes progress when
 * Poll is called, so Get and Post start a request and then pump Poll until the response handler
 * has stored its result. The cases cover encoding, error statuses, transport failures, timeouts,
 * handlers that re-enter the client, and certificate checks.
 */
#include "engine/Http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/ScratchDir.h"

// POSIX leaves this declaration to the program. It hands the child processes the test's own
// environment.
extern char** environ;

namespace {

using eng::Http;
using eng::HttpFields;
using eng::HttpResponse;
using namespace std::chrono_literals;

struct Request {
    std::string method;
    std::string target;
    // The whole head, request line included, so header names can be searched without regard to
    // case.
    std::string headers;  // lower-cased
    std::string body;
};

// A plain HTTP server on a loopback port, one connection at a time. The handler returns the
// raw answer; nullopt holds the connection open, unanswered, until the server stops.
class LoopbackServer {
public:
    using Handler = std::function<std::optional<std::string>(const Request&)>;

    // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back.
    // The socket already listens before the thread starts, so a client may connect right after
    // construction and wait in the backlog.
    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The flag comes first because the loops on the server thread end when they see it. The
    // listener is closed after the join, so the thread never polls a closed descriptor.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy, since the server thread may append while the test reads.
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Connection: close matches Serve, which drops the connection after one answer.
    static std::string Answer(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Waits in slices of 20 ms so that a stop is noticed soon. A hang-up also counts as readable;
    // the recv or accept that follows then reports it.
    bool Readable(int fd) const {
        while (!stop_) {
            pollfd entry{fd, POLLIN, 0};
            if (poll(&entry, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve() {
        while (Readable(listener_)) {
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            if (auto request = ReadRequest(connection)) {
                {
                    // Recorded before the answer is sent, so a test that has its response will
                    // find the request in Requests().
                    std::lock_guard lock(mutex_);
                    requests_.push_back(*request);
                }
                if (auto answer = handler_(*request)) {
                    // The client may hang up early, for example at its size limit; without
                    // MSG_NOSIGNAL the write could raise SIGPIPE and kill the test process. An
                    // empty answer sends nothing and goes straight to the close.
                    send(connection, answer->data(), answer->size(), MSG_NOSIGNAL);
                } else {
                    while (!stop_) std::this_thread::sleep_for(5ms);
                }
            }
            close(connection);
        }
    }

    // Collects bytes up to the blank line, splits the request line, then reads as much body as
    // Content-Length announces. Returns nullopt if the peer closes, a read fails or the server
    // stops first.
    std::optional<Request> ReadRequest(int connection) const {
        std::string data;
        size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!ReadMore(connection, data)) return std::nullopt;
        }
        Request request;
        const std::string head = data.substr(0, headerEnd);
        const size_t space = head.find(' ');
        request.method = head.substr(0, space);
        // For "GET /q?x=1 HTTP/1.1" the spaces are at 3 and 10, so 10 - 3 - 1 = 6 characters from
        // index 4 give "/q?x=1".
        request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        for (const char c : head) request.headers += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t bodyLength = 0;
        if (const size_t at = request.headers.find("content-length:"); at != std::string::npos) {
            // 15 is the length of "content-length:"; stoul skips the space after it and stops at
            // the line end.
            bodyLength = std::stoul(request.headers.substr(at + 15));
        }
        // The 4 counts the blank line's "\r\n\r\n". Part of the body may have come with the head,
        // and a long one takes several reads.
        while (data.size() < headerEnd + 4 + bodyLength) {
            if (!ReadMore(connection, data)) return std::nullopt;
        }
        request.body = data.substr(headerEnd + 4, bodyLength);
        return request;
    }

    bool ReadMore(int connection, std::string& data) const {
        char buffer[65536];
        // Waiting here first keeps recv from blocking past a stop.
        if (!Readable(connection)) return false;
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, static_cast<size_t>(got));
        return true;
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

// Polls like the frame loop until the handler ran.
std::optional<HttpResponse> PollUntilDone(Http& http, std::optional<HttpResponse>& result,
                                          std::chrono::milliseconds limit = 10s) {
    // The limit turns a handler that never runs into an empty result, which the callers'
    // ASSERT_TRUE reports, instead of a hang. The result is passed by reference because the
    // handler fills it from inside Poll.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!result && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return result;
}

// Starts a GET and pumps it to its end, which makes the asynchronous call read like a blocking
// one.
std::optional<HttpResponse> Get(Http& http, const std::string& url, const HttpFields& query = {}) {
    std::optional<HttpResponse> result;
    http.Get(url, query, [&](const HttpResponse& response) { result = response; });
    return PollUntilDone(http, result);
}

std::optional<HttpResponse> Post(Http& http, const std::string& url, const HttpFields& form) {
    std::optional<HttpResponse> result;
    http.PostForm(url, form, [&](const HttpResponse& response) { result = response; });
    return PollUntilDone(http, result);
}

TEST(HttpTest, GetAppendsTheEncodedQuery) {
    LoopbackServer server([](const Request&) { return LoopbackServer::Answer(200, "[{\"name\":\"a\"}]"); });
    // Spaces become %20 rather than "+", and "ふ" is escaped as its three UTF-8 bytes. A path that
    // already has a query is joined with "&", one ending in "?" takes the fields directly, and
    // without fields no "?" is added.
    const struct {
        std::string path;
        HttpFields query;
        std::string target;
    } kCases[] = {
        {"/ranking_get.php", {{"version", "0"}, {"lang", "22"}}, "/ranking_get.php?version=0&lang=22"},
        {"/savedata_get.php",
         {{"pass", "a b&c=d+e/"}, {"userid", "ふ"}},
         "/savedata_get.php?pass=a%20b%26c%3Dd%2Be%2F&userid=%E3%81%B5"},
        {"/q?x=1", {{"y", "~-._"}}, "/q?x=1&y=~-._"},
        {"/q?", {{"y", "2"}}, "/q?y=2"},
        {"/timeget.php", {}, "/timeget.php"},
    };
    Http http;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.target);
        const auto response = Get(http, server.Url(c.path), c.query);
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->networkError) << response->error;
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->body, "[{\"name\":\"a\"}]");
        // Requests run one after another, so the last one recorded belongs to this case.
        EXPECT_EQ(server.Requests().back().method, "GET");
        EXPECT_EQ(server.Requests().back().target, c.target);
    }
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpTest, PostFormSendsTheFieldsInOrder) {
    LoopbackServer server([](const Request&) { return LoopbackServer::Answer(200, "ok"); });
    const std::string saveData(300000, 's');  // past the size at which libcurl would wait for "100 Continue"
    Http http;
    const auto response =
        Post(http, server.Url("/mydata_post.php"),
             {{"uid", "u1"}, {"name", "ふわ ab"}, {"rank", "12"}, {"deckdata", "-1,0,-1,"}, {"savedata", saveData}});
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->networkError) << response->error;
    EXPECT_EQ(response->body, "ok");
    const Request request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_NE(request.headers.find("content-type: application/x-www-form-urlencoded"), std::string::npos);
    // With an Expect header the client would hold the body back for an interim answer that this
    // server does not send.
    EXPECT_EQ(request.headers.find("expect:"), std::string::npos);
    // Commas are escaped and hyphens are not. The save data needs no escaping, so all 300000 bytes
    // must arrive unchanged.
    EXPECT_EQ(request.body, "uid=u1&name=%E3%81%B5%E3%82%8F%20ab&rank=12&deckdata=-1%2C0%2C-1%2C&savedata=" + saveData);
}

TEST(HttpTest, ErrorStatusIsAnAnswerNotANetworkError) {
    for (const int status : {404, 500, 503}) {
        // The handler refers to the loop's status; the server is destroyed, and its thread joined,
        // before the next round.
        LoopbackServer server([&](const Request&) { return LoopbackServer::Answer(status, "<html>down</html>"); });
        Http http;
        const auto response = Post(http, server.Url("/p"), {{"a", "1"}});
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->networkError);
        EXPECT_EQ(response->status, status);
        EXPECT_EQ(response->body, "<html>down</html>");
    }
}

int UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 makes the system assign a number, which getsockname fetches before the
    // socket is closed.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);  // bound but never listening: connections are refused
    return ntohs(address.sin_port);
}

TEST(HttpTest, TransportFailuresAreNetworkErrors) {
    // Five times the 1000-byte limit set below.
    const std::string big(5000, 'b');
    const struct {
        const char* name;
        LoopbackServer::Handler handler;
        // An empty string is found in any text, so those cases rest on the check that the error is
        // not empty.
        std::string errorPart;
    } kCases[] = {
        {"over the limit, announced", [&](const Request&) { return LoopbackServer::Answer(200, big); }, "1000 bytes"},
        {"over the limit, chunked",
         [&](const Request&) {
             // 1388 is hexadecimal for the 5000 bytes of the chunk. No total is announced, so the
             // limit can be noticed only while data arrives.
             return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n1388\r\n" + big +
                    "\r\n0\r\n\r\n";
         },
         "1000 bytes"},
        {"closed without an answer", [](const Request&) { return std::string(); }, ""},
        {"garbage answer", [](const Request&) { return std::string("SSH-2.0-OpenSSH\r\n\r\n"); }, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.handler);
        Http http;
        http.options.maxBodyBytes = 1000;
        const auto response = Get(http, server.Url("/big"));
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->networkError);
        // A failed request hands over no partial body, even where some bytes had come in.
        EXPECT_EQ(response->body, "");
        EXPECT_NE(response->error.find(c.errorPart), std::string::npos) << response->error;
        EXPECT_NE(response->error, "");
    }
    Http http;
    const auto refused = Post(http, "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/p", {{"a", "1"}});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->networkError);
    // No answer arrived, so there is no status to report.
    EXPECT_EQ(refused->status, 0);
    EXPECT_NE(refused->error, "");
}

TEST(HttpTest, PollNeverBlocksOnASilentServer) {
    LoopbackServer server([](const Request&) { return std::nullopt; });
    Http http;
    // Longer than the 1200 ms bound below, so a run that passes the bound still has its request
    // pending afterwards; the timeout then ends it within PollUntilDone.
    http.options.totalTimeoutMs = 1500;
    std::optional<HttpResponse> result;
    http.Get(server.Url("/slow"), {}, [&](const HttpResponse& response) { result = response; });
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 30; ++frame) {
        http.Poll();
        std::this_thread::sleep_for(10ms);
    }
    // 30 frames of 10 ms: the server never answers, so any blocking Poll would add a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1200ms);
    EXPECT_FALSE(result);
    EXPECT_EQ(http.Pending(), 1u);
    ASSERT_TRUE(PollUntilDone(http, result));
    EXPECT_TRUE(result->networkError);  // the total time limit ended it
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpTest, HandlersMayStartRequestsPollAndDestroyTheClient) {
    LoopbackServer answering([](const Request& request) { return LoopbackServer::Answer(200, request.target); });
    // Held by pointer so that a handler can destroy the client from within its own Poll.
    auto http = std::make_unique<Http>();
    std::vector<std::string> bodies;
    std::optional<HttpResponse> last;
    // The first handler runs inside Poll, tries a nested Poll and queues a second request. The
    // wait is on last, which the second handler alone sets, so a single entry in bodies shows that
    // the first handler ran once.
    http->Get(answering.Url("/first"), {}, [&](const HttpResponse& response) {
        bodies.push_back(response.body);
        http->Poll();  // ignored while handlers run
        http->Get(answering.Url("/second"), {}, [&](const HttpResponse& second) { last = second; });
    });
    ASSERT_TRUE(PollUntilDone(*http, last));
    EXPECT_EQ(bodies, std::vector<std::string>{"/first"});
    EXPECT_EQ(last->body, "/second");

    LoopbackServer silent([](const Request&) { return std::nullopt; });
    bool orphanCalled = false;
    bool destroyed = false;
    // Still unanswered when the client goes away, to show that destruction drops pending requests
    // without calling their handlers.
    http->Get(silent.Url("/never"), {}, [&](const HttpResponse&) { orphanCalled = true; });
    http->Get(answering.Url("/bye"), {}, [&](const HttpResponse&) {
        // The handler goes on to use its captures after the client is gone, so the client must
        // keep a running handler alive until it returns.
        http.reset();
        destroyed = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The pointer is tested again before each Poll, because the previous one may have destroyed
    // the client.
    while (http && std::chrono::steady_clock::now() < deadline) {
        http->Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(orphanCalled);
}

// `openssl s_server` with a certificate made for the test: without that certificate trusted
// the request fails, with it the same request succeeds.
class TlsServer {
public:
    explicit TlsServer(const ScratchDir& dir) : cert_(dir.File("cert.pem")) {
        const std::string key = dir.File("key.pem");
        if (!Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-days", "1",
                  "-keyout", key, "-out", cert_})) {
            return;
        }
        // Its log goes to a file: a pipe left unread would stop it once full.
        const std::string log = dir.File("s_server.log");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Port 0 again lets the system choose, so the number has to be read from the log. With
        // -www the server answers a GET with a status page.
        std::vector<std::string> args = {"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert",
                                         cert_,     "-key",     key,       "-www"};
        if (Spawn(args, &actions, &pid_)) port_ = ReadPort(log);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TlsServer() {
        // With a pid of 0 or below, kill would signal a group of processes instead of one child.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Reaps the child, which would otherwise remain as a zombie.
        waitpid(pid_, nullptr, 0);
    }

    bool Running() const { return port_ > 0; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& CertFile() const { return cert_; }

private:
    static bool Spawn(std::vector<std::string>& args, const posix_spawn_file_actions_t* actions, pid_t* pid) {
        // The pointers lead into the strings of args, which must not change before the spawn. The
        // list has to end in a null pointer.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        return posix_spawnp(pid, argv[0], actions, nullptr, argv.data(), environ) == 0;
    }

    static bool Run(std::vector<std::string> args) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const bool spawned = Spawn(args, &actions, &pid);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // True only for a normal exit with code 0. A missing openssl gives false whether the spawn
        // itself fails or the child exits with an error.
        return spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // s_server prints "ACCEPT 127.0.0.1:<port>" once it listens.
    static int ReadPort(const std::string& log) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = ReadFile(log);
            const size_t accept = text.find("ACCEPT");
            if (accept != std::string::npos && text.find('\n', accept) != std::string::npos) {
                // The first colon after ACCEPT precedes the port, and atoi stops at the newline.
                return std::atoi(text.c_str() + text.find(':', accept) + 1);
            }
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    std::string cert_;
    pid_t pid_ = 0;
    int port_ = 0;
};

TEST(HttpTest, HttpsVerifiesTheCertificate) {
    ScratchDir dir;
    // Declared after dir, so the server is stopped before the directory object goes.
    TlsServer server(dir);
    if (!server.Running()) GTEST_SKIP() << "openssl s_server is not available";
    Http http;
    const auto untrusted = Get(http, server.Url());
    ASSERT_TRUE(untrusted);
    EXPECT_TRUE(untrusted->networkError);
    EXPECT_NE(untrusted->error, "");

    // The certificate is self-signed and so serves as its own authority. The option is changed on
    // a client already in use and must apply to its next request.
    http.options.caFile = server.CertFile();
    const auto trusted = Get(http, server.Url());
    ASSERT_TRUE(trusted);
    EXPECT_FALSE(trusted->networkError) << trusted->error;
    EXPECT_EQ(trusted->status, 200);
}

}  // namespace
