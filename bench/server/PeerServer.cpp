// The yardstick for the game server's load benchmark: the plainest way to serve the same three
// endpoints well. cpp-httplib (a thread pool, blocking keep-alive connections) in front of the
// game server's own SQL, limiter, HMAC and answer text, so both give the same bytes from the same
// database. Each thread reads through a store connection of its own; writes share one connection
// and commit one by one.

#include <httplib.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include "Answers.h"
#include "ApiFields.h"
#include "BadRequest.h"
#include "ClientAddress.h"
#include "Database.h"
#include "Endpoints.h"
#include "FailureLimits.h"
#include "FormParser.h"
#include "Limits.h"
#include "RankingSnapshot.h"
#include "ReadConnection.h"
#include "SecretFile.h"
#include "SecretHasher.h"
#include "Statement.h"
#include "WriteConnection.h"

namespace fuwarin::server {

namespace {

constexpr const char* kRankingPath = "/Kalvento/UserData/ranking_get.php";
constexpr const char* kDownloadPath = "/Kalvento/TakeOverData/savedata_get.php";
constexpr const char* kProfilePaths[] = {"/Kalvento/UserData/mydata_post.php", "/Kalvento/UserData/newmydata_post.php"};

struct PeerSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string dbPath;
    std::string certFile;
    std::string keyFile;
    int threads = 16;
    int failuresAllowed = 20;
};

// Gives the part of the raw target after the first '?': "/x?uid=5" yields "uid=5", while a target
// with no '?' or with nothing behind it yields an empty view. The view points into the request, so
// it must not outlive it.
std::string_view QueryOf(const httplib::Request& request) {
    const std::string_view target = request.target;
    const std::size_t question = target.find('?');
    return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

// Takes the answer by value so that its body, which for a ranking can be large, is moved into the
// response rather than copied.
void Send(HttpResponse answer, httplib::Response& response) {
    response.status = answer.status;
    response.set_header("Content-Type", std::string(answer.contentType));
    response.set_header("Cache-Control", "no-store");
    for (const auto& [name, value] : answer.headers) response.set_header(std::string(name), value);
    response.body = std::move(answer.body);
}

// A thread's own connections to the store: the server's reads, and the ranking query stepped
// straight into the answer, with no rows copied on the way.
struct ThreadReads {
    explicit ThreadReads(const std::string& path)
        : store(path),
          rankingDb(path, false, "PRAGMA query_only = 1;"),
          ranking(rankingDb, ReadConnection::kRankingQuery) {}

    // Writes each row into the body as the statement steps to it, so the column views are used up
    // before the next Step moves on. With no rows the answer is "[]". Column 1 stands in for the
    // player's id when column 2, the public one, is empty.
    std::string RankingBody() {
        Statement::Use use(ranking);
        ranking.Bind(1, limits::kRankingEntries);
        std::string body;
        // Starts with 16 KiB so that a usual answer grows the string seldom; a longer one still
        // fits by growing.
        body.reserve(16 * 1024);
        body.push_back('[');
        for (bool first = true; ranking.Step(); first = false) {
            const std::string_view publicId = ranking.ColumnView(2);
            RankingSnapshot::AppendRow(body, first, ranking.ColumnView(0),
                                       publicId.empty() ? ranking.ColumnView(1) : publicId,
                                       static_cast<std::int32_t>(ranking.ColumnInteger(3)), ranking.ColumnView(4));
        }
        body.push_back(']');
        return body;
    }

    // Keep rankingDb above ranking: members are destroyed in reverse, so the statement goes before
    // the connection it belongs to.
    ReadConnection store;
    Database rankingDb;
    Statement ranking;
};

}  // namespace

// Main builds one and calls Run, which hands each request to a handler on a pool thread. The
// settings and the hasher are const and shared by these threads, reads go through Reads(), and
// writer_ is used under writeMutex_.
class PeerServer {
public:
    // The secret lies beside the database: "game.db" goes with "game.db.secret". One
    // failuresAllowed value fills the first three limits alike. The hasher must exist before the
    // writer, which is handed it.
    explicit PeerServer(const PeerSettings& settings)
        : settings_(settings),
          hasher_(SecretFile::Read(settings.dbPath + ".secret")),
          limits_({settings.failuresAllowed, settings.failuresAllowed, settings.failuresAllowed,
                   std::chrono::seconds(3600), 65536}),
          writer_(settings.dbPath, hasher_) {}

    // Binds first, announces the address next and serves last, so whoever waits for the
    // "listening" line can connect as soon as it appears. An empty certFile selects plain HTTP.
    // The call blocks in listen_after_bind until the server stops, and the result is the exit code
    // of the process.
    int Run() {
        std::unique_ptr<httplib::Server> server =
            settings_.certFile.empty()
                ? std::make_unique<httplib::Server>()
                : std::make_unique<httplib::SSLServer>(settings_.certFile.c_str(), settings_.keyFile.c_str());
        Configure(*server);
        // Both branches end in a real port or a negative number: port 0 gives whichever free port
        // the system chose, and a fixed port that cannot be bound gives -1.
        const int port = settings_.port ? (server->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1)
                                        : server->bind_to_any_port(settings_.host);
        if (port < 0) {
            std::cerr << "peer: cannot listen on " << settings_.host << ":" << settings_.port << "\n";
            return 1;
        }
        // std::endl flushes the line; with a plain newline it could sit in the buffer of a pipe
        // while the server is already blocked in its accept loop.
        std::cout << "peer listening on " << (settings_.certFile.empty() ? "http" : "https") << "://" << settings_.host
                  << ":" << port << std::endl;
        return server->listen_after_bind() ? 0 : 1;
    }

private:
    void Configure(httplib::Server& server) {
        const int threads = settings_.threads;
        // httplib takes ownership of the pool returned here. A pool thread stays with its
        // connection for as long as that is kept alive, so with 16 threads a 17th open connection
        // waits until another one closes.
        server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        // Turns off the delay TCP may put on small packets, which would otherwise show up in the
        // measured latency.
        server.set_tcp_nodelay(true);
        // Without this httplib closes a connection after a limited number of requests, and the
        // benchmark would measure reconnects and TLS handshakes as well.
        server.set_keep_alive_max_count(std::numeric_limits<int>::max());
        server.set_keep_alive_timeout(10);
        // A longer body is refused by httplib itself, before SaveProfile is called.
        server.set_payload_max_length(limits::kBodyBytes);
        server.Get(kRankingPath, Guarded(&PeerServer::Ranking));
        server.Get(kDownloadPath, Guarded(&PeerServer::Download));
        for (const char* path : kProfilePaths) server.Post(path, Guarded(&PeerServer::SaveProfile));
    }

    using Handler = HttpResponse (PeerServer::*)(const httplib::Request&);

    // Wraps a member function as an httplib handler and turns a BadRequest from parsing into an
    // answer with its status and text; other exceptions pass on to httplib. The lambda keeps
    // `this`, which holds because the httplib server is local to Run and ends before the
    // PeerServer.
    httplib::Server::Handler Guarded(Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            try {
                Send((this->*handler)(request), response);
            } catch (const BadRequest& refusal) {
                Send(Answers::Refusal(refusal.Status(), refusal.what()), response);
            }
        };
    }

    // The ranking read and written out again for every request; a player who names its id and
    // key is looked for among the rows.
    HttpResponse Ranking(const httplib::Request& request) {
        const Form query = FormParser::Parse(QueryOf(request), api::kRankingFields);
        // Without both uid and key there is no own row to find, so the rows need not be kept and
        // go straight from the statement into the text.
        if (query.Text("uid").empty() || query.Text("key").empty()) return Answers::Json(Reads().RankingBody());
        const std::vector<RankingRow> rows = Reads().store.Ranking(limits::kRankingEntries);
        std::string body;
        RankingSnapshot::AppendBody(body, rows,
                                    RankingSnapshot::FindOwnRow(rows, query.Text("uid"), query.Text("key"), hasher_));
        return Answers::Json(std::move(body));
    }

    // The limiter is asked before the password is hashed and looked up, so a throttled client
    // costs no database read. A miss returns before ReleasePlayer, and what TryPlayer took stays
    // charged; a match gives it back.
    HttpResponse Download(const httplib::Request& request) {
        const Form form = FormParser::Parse(QueryOf(request), api::kDownloadFields);
        const std::string client = ClientAddress::Key(request.remote_addr);
        const std::string& userId = form.Text("userid");
        if (!limits_.TryPlayer(client, userId)) return Answers::Throttled(true);
        const std::optional<TakeOverRecord> stored =
            Reads().store.FindUnusedTakeOver(userId, hasher_.PasswordHash(form.Text("pass")));
        // An unknown user and a wrong password end here alike, with the same null answer and
        // status 200.
        if (!stored) return Answers::Null(200);
        limits_.ReleasePlayer(client, userId);
        return Answers::Download(form.Text("pass"), *stored);
    }

    HttpResponse SaveProfile(const httplib::Request& request) {
        if (!Endpoints::IsForm(request.get_header_value("Content-Type"))) {
            return Answers::Refusal(415, "the body must be application/x-www-form-urlencoded");
        }
        // Parsing and hashing are done before the lock is taken, so a malformed body throws
        // without holding up other writers, and the mutex covers database work alone.
        const PlayerProfile profile =
            Endpoints::ProfileOf(FormParser::Parse(request.body, api::kProfileFields), hasher_);
        WriteOutcome outcome = WriteOutcome::Failed;
        {
            // The lock is declared before the transaction and so released after it: the
            // transaction has ended before another thread can touch writer_. If SaveProfile
            // throws, Commit is skipped.
            const std::lock_guard lock(writeMutex_);
            WriteConnection::Transaction transaction(writer_);
            outcome = writer_.SaveProfile(profile, std::time(nullptr));
            transaction.Commit();
        }
        // Every outcome other than Stored charges the client's address and gets the same NotOwner
        // answer.
        if (outcome == WriteOutcome::Stored) return Answers::Ok();
        limits_.ChargeAddress(ClientAddress::Key(request.remote_addr));
        return Answers::NotOwner();
    }

    // Opens a thread's connections on its first read and keeps them until the thread ends. The
    // path is taken at that first call, so a second PeerServer used from the same thread would
    // still read the first one's database; main creates just one.
    ThreadReads& Reads() {
        thread_local ThreadReads reads(settings_.dbPath);
        return reads;
    }

    // The order matters: the constructor passes hasher_ to writer_, so it must stay declared above
    // it.
    const PeerSettings settings_;
    const SecretHasher hasher_;
    FailureLimits limits_;
    std::mutex writeMutex_;
    WriteConnection writer_;
};

}  // namespace fuwarin::server

int main(int argc, char** argv) {
    fuwarin::server::PeerSettings settings;
    CLI::App app{"fuwarin-peer: the load benchmark's yardstick, the game server's endpoints on cpp-httplib."};
    app.add_option("--host", settings.host)->capture_default_str();
    app.add_option("--port", settings.port, "0 picks a free port")->capture_default_str();
    app.add_option("--db", settings.dbPath, "the game server's database; its secret is DB.secret")->required();
    app.add_option("--cert", settings.certFile)->check(CLI::ExistingFile);
    app.add_option("--key", settings.keyFile)->check(CLI::ExistingFile);
    app.add_option("--threads", settings.threads, "threads in the pool, one per connection served")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.add_option("--failures-allowed", settings.failuresAllowed, "failed restores each limiter allows")
        ->capture_default_str();
    // On a bad option, and on --help, this macro prints its message and returns from main.
    CLI11_PARSE(app, argc, argv);
    // Start-up faults that throw, such as a failure while opening the database, become one line on
    // standard error and exit code 1.
    try {
        return fuwarin::server::PeerServer(settings).Run();
    } catch (const std::exception& error) {
        std::cerr << "fuwarin-peer: " << error.what() << "\n";
        return 1;
    }
}
