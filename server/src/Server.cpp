/*
 * Listens for connections and deals each accepted socket to the workers in turn, wrapping it in a
 * plain or TLS session that starts on its worker's thread if the connection table admits it. The
 * acceptor, the signal set and the retry timer live on the first worker's loop, so their handlers
 * run there one at a time. Listen must come before Run, which accepts on the socket Listen opened.
 * Run blocks its caller until Stop sets a flag, directly or through a signal, and then takes down
 * the acceptor, the connections and the workers in that order.
 */
#include "Server.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "ClientAddress.h"
#include "Session.h"
#include "Settings.h"

namespace fuwarin::server {

namespace {

std::string AddressText(const tcp::endpoint& endpoint) {
    net::ip::address address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

net::ssl::context MakeTlsContext(const Settings& settings) {
    net::ssl::context tls(net::ssl::context::tls_server);
    // tls_server alone negotiates a range of versions; these options cut off everything below TLS
    // 1.2.
    tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                    net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use);
    // These overloads throw, so a certificate or key that cannot be loaded ends the construction
    // of the server.
    tls.use_certificate_chain_file(settings.certFile);
    tls.use_private_key_file(settings.keyFile, net::ssl::context::pem);
    return tls;
}

}  // namespace

struct Server::Impl {
    Impl(const Settings& settings, Endpoints& endpoints, AccessLog& log, const Ranking& ranking,
         const StoreVersion& version)
        : settings(settings),
          log(log),
          connections(static_cast<std::size_t>(settings.maxConnections),
                      static_cast<std::size_t>(settings.maxConnectionsPerAddress)),
          context{endpoints, log, connections, settings.Timeout(), settings.HeaderTimeout()} {
        if (settings.UsesTls()) tls.emplace(MakeTlsContext(settings));
        for (int i = 0; i < settings.threads; ++i) {
            workers.push_back(std::make_unique<Worker>(context, settings.dbPath, ranking, version));
        }
        // Needs at least one worker; the --threads option allows no less than 1.
        net::io_context& first = workers.front()->Io();
        acceptor.emplace(first);
        signals.emplace(first, SIGINT, SIGTERM);
        acceptPause.emplace(first);
    }

    void Accept() {
        // With 4 workers the sockets go to 0, 1, 2, 3, 0 and so on. The counter needs no lock: Run
        // makes the first call before the workers start, and later calls come from handlers on the
        // first loop.
        Worker& target = *workers[nextWorker++ % workers.size()];
        acceptor->async_accept(target.Io(),
                               [this, &target](const boost::system::error_code& error, tcp::socket socket) {
                                   OnAccept(error, std::move(socket), target);
                               });
    }

    void OnAccept(const boost::system::error_code& error, tcp::socket socket, Worker& target) {
        // Closing the acceptor at the stop ends up here; returning without another Accept ends the
        // chain.
        if (error == net::error::operation_aborted) return;
        if (error) {
            // out of descriptors, most likely: wait a little instead of spinning on the error
            log.Note("accept failed: " + error.message());
            acceptPause->expires_after(std::chrono::milliseconds(100));
            acceptPause->async_wait([this](const boost::system::error_code& waitError) {
                if (!waitError) Accept();
            });
            return;
        }
        StartSession(std::move(socket), target);
        Accept();
    }

    void StartSession(tcp::socket socket, Worker& target) {
        boost::system::error_code error;
        // Fails when the client has already gone; returning drops the socket and the accept loop
        // carries on.
        const tcp::endpoint remote = socket.remote_endpoint(error);
        if (error) return;
        // Small answers go out at once instead of waiting for earlier data to be acknowledged. A
        // failure costs only latency, so it is ignored.
        socket.set_option(tcp::no_delay(true), error);
        std::string address = AddressText(remote);
        std::string client = ClientAddress::Key(address);
        if (tls) {
            Begin(std::make_shared<Session<TlsStream>>(target, std::move(address), client, std::move(socket), *tls),
                  client);
        } else {
            Begin(std::make_shared<Session<PlainStream>>(target, std::move(address), client, std::move(socket)),
                  client);
        }
    }

    // A connection that is not let in is closed at once, by dropping it.
    template <class S>
    void Begin(std::shared_ptr<S> session, const std::string& client) {
        // A refused session loses its last owner when the caller returns, and its destructor then
        // closes the socket.
        if (!connections.Admit(session, client)) return;
        // This runs on the first worker's thread, but the session's state belongs to its own
        // worker, so Start is posted there. The captured pointer keeps the session alive until
        // then.
        net::post(session->Executor(), [session] { session->Start(); });
    }

    // Held by reference: the caller's settings must outlive the server.
    const Settings& settings;
    AccessLog& log;
    // Declared before the workers: connections still open at the stop are destroyed with the
    // workers' event loops, and they use both.
    std::optional<net::ssl::context> tls;
    Connections connections;
    // Built from connections, so it must stay declared after it, and before the workers that are
    // given it.
    ServerContext context;
    std::vector<std::unique_ptr<Worker>> workers;
    std::size_t nextWorker = 0;
    // On the first worker's loop, and declared after the workers so that they go first.
    std::optional<tcp::acceptor> acceptor;
    std::optional<net::signal_set> signals;
    std::optional<net::steady_timer> acceptPause;

    std::mutex stopMutex;
    std::condition_variable stopRequested;
    bool stopping = false;
};

Server::Server(const Settings& settings, Endpoints& endpoints, AccessLog& log, const Ranking& ranking,
               const StoreVersion& version)
    : impl_(std::make_unique<Impl>(settings, endpoints, log, ranking, version)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Server::~Server() = default;

std::string Server::Listen() {
    // make_address takes numeric addresses only and throws on anything else; Settings::Validate
    // has already replaced localhost.
    const tcp::endpoint endpoint(net::ip::make_address(impl_->settings.host), impl_->settings.port);
    tcp::acceptor& acceptor = *impl_->acceptor;
    acceptor.open(endpoint.protocol());
    // Must precede bind: it lets a restarted server take the port while connections of the
    // previous run still linger.
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(net::socket_base::max_listen_connections);
    // Read back after bind, so that port 0 turns into the port the system picked.
    const tcp::endpoint bound = acceptor.local_endpoint();
    const std::string host =
        bound.address().is_v6() ? "[" + bound.address().to_string() + "]" : bound.address().to_string();
    return std::string(impl_->tls ? "https://" : "http://") + host + ":" + std::to_string(bound.port());
}

// The stop: no new connections, idle ones closed, answers in flight still sent (and logged),
// and whatever is left after the time limit cut off.
void Server::Run() {
    impl_->signals->async_wait([this](const boost::system::error_code& error, int) {
        if (!error) Stop();
    });
    impl_->Accept();
    for (auto& worker : impl_->workers) worker->Start();
    {
        std::unique_lock lock(impl_->stopMutex);
        // The predicate covers a Stop that came before this wait, as well as spurious wakeups.
        impl_->stopRequested.wait(lock, [this] { return impl_->stopping; });
    }
    // Posted because these three objects are used by handlers on the first loop and are not safe
    // to touch from this thread.
    net::post(impl_->workers.front()->Io(), [this] {
        boost::system::error_code ignored;
        impl_->acceptor->close(ignored);
        impl_->signals->cancel(ignored);
        impl_->acceptPause->cancel();
    });
    impl_->connections.ShutAll();
    impl_->connections.WaitUntilEmpty(impl_->settings.Timeout());
    // All are told to stop before any is joined, so they wind down side by side.
    for (auto& worker : impl_->workers) worker->Stop();
    for (auto& worker : impl_->workers) worker->Join();
}

// Sets the flag and leaves the teardown to the thread in Run; a signal handler runs on a worker,
// which could not join itself.
void Server::Stop() {
    {
        const std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = true;
    }
    impl_->stopRequested.notify_all();
}

}  // namespace fuwarin::server
