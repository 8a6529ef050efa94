#include "Server.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Session.h"
#include "Settings.h"

namespace fuwarin::server {

using tcp = net::ip::tcp;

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
    tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                    net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use);
    tls.use_certificate_chain_file(settings.certFile);
    tls.use_private_key_file(settings.keyFile, net::ssl::context::pem);
    return tls;
}

}  // namespace

struct Server::Impl {
    Impl(const Settings& settings, Endpoints& endpoints, AccessLog& log)
        : settings(settings),
          log(log),
          context{endpoints, log, settings.Timeout(), {}},
          io(settings.threads),
          acceptor(io),
          signals(io, SIGINT, SIGTERM),
          acceptPause(io) {
        if (settings.UsesTls()) tls.emplace(MakeTlsContext(settings));
    }

    void Accept() {
        acceptor.async_accept(net::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
            OnAccept(error, std::move(socket));
        });
    }

    void OnAccept(beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted) return;
        if (error) {
            // out of descriptors, most likely: wait a little instead of spinning on the error
            log.Note("accept failed: " + error.message());
            acceptPause.expires_after(std::chrono::milliseconds(100));
            acceptPause.async_wait([this](beast::error_code waitError) {
                if (!waitError) Accept();
            });
            return;
        }
        if (context.connections.Count() < static_cast<std::size_t>(settings.maxConnections)) {
            StartSession(std::move(socket));
        }
        Accept();
    }

    void StartSession(tcp::socket socket) {
        beast::error_code error;
        const tcp::endpoint remote = socket.remote_endpoint(error);
        if (error) return;
        if (tls) {
            std::make_shared<Session<TlsStream>>(context, AddressText(remote), std::move(socket), *tls)->Start();
        } else {
            std::make_shared<Session<PlainStream>>(context, AddressText(remote), std::move(socket))->Start();
        }
    }

    // A handler that throws is a fault in this server; the worker logs it and goes on serving.
    void Work() {
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception& fault) {
                log.Note(std::string("fault in a worker: ") + fault.what());
            }
        }
    }

    const Settings& settings;
    AccessLog& log;
    // Declared before the io_context: connections still open at the stop are destroyed with it,
    // and they use both.
    std::optional<net::ssl::context> tls;
    SessionContext context;
    net::io_context io;
    tcp::acceptor acceptor;
    net::signal_set signals;
    net::steady_timer acceptPause;

    std::mutex stopMutex;
    std::condition_variable stopRequested;
    bool stopping = false;
};

Server::Server(const Settings& settings, Endpoints& endpoints, AccessLog& log)
    : impl_(std::make_unique<Impl>(settings, endpoints, log)) {}

Server::~Server() = default;

std::string Server::Listen() {
    const tcp::endpoint endpoint(net::ip::make_address(impl_->settings.host), impl_->settings.port);
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(net::socket_base::max_listen_connections);
    const tcp::endpoint bound = acceptor.local_endpoint();
    const std::string host =
        bound.address().is_v6() ? "[" + bound.address().to_string() + "]" : bound.address().to_string();
    return std::string(impl_->tls ? "https://" : "http://") + host + ":" + std::to_string(bound.port());
}

// The stop: no new connections, idle ones closed, answers in flight still sent (and logged),
// and whatever is left after the time limit cut off.
void Server::Run() {
    impl_->signals.async_wait([this](beast::error_code error, int) {
        if (!error) Stop();
    });
    impl_->Accept();
    std::vector<std::thread> workers;
    for (int i = 0; i < impl_->settings.threads; ++i) workers.emplace_back([this] { impl_->Work(); });
    {
        std::unique_lock lock(impl_->stopMutex);
        impl_->stopRequested.wait(lock, [this] { return impl_->stopping; });
    }
    net::post(impl_->io, [this] {
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->signals.cancel(ignored);
        impl_->acceptPause.cancel();
    });
    impl_->context.connections.ShutAll();
    impl_->context.connections.WaitUntilEmpty(impl_->settings.Timeout());
    impl_->io.stop();
    for (std::thread& worker : workers) worker.join();
}

void Server::Stop() {
    {
        const std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = true;
    }
    impl_->stopRequested.notify_all();
}

}  // namespace fuwarin::server
