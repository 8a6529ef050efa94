/*
 * Speaks raw bytes over one blocking IPv4 socket: the constructor connects, Send writes, and the
 * two read methods collect the answer as text. Both readers fix one deadline up front and loop on
 * ReadSome, which waits with poll for at most the time left, so a slow trickle of bytes cannot
 * stretch the limit. Failing to connect throws; a failed send just ends quietly.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

RawConnection::RawConnection(int port, const std::string& sourceAddress) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && !sourceAddress.empty()) {
        // The port stays 0, so the system picks the outgoing port and just the address is fixed;
        // this has to come before connect.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            throw std::runtime_error("cannot bind to " + sourceAddress);
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the server");
    }
}

RawConnection::~RawConnection() { ::close(fd_); }

void RawConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the test program.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Appends what arrives before the deadline; Closed once the server has closed its side.
RawConnection::Read RawConnection::ReadSome(std::string& text, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Read::TimedOut;
    pollfd p{fd_, POLLIN, 0};
    // Got without new text makes the caller come round again, and the deadline check above then
    // decides.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return Read::Got;
    char chunk[4096];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) return Read::Closed;
    text.append(chunk, static_cast<std::size_t>(got));
    return Read::Got;
}

std::string RawConnection::ReadUntil(const std::string& until, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    while (text.find(until) == std::string::npos && ReadSome(text, deadline) == Read::Got) {
    }
    return text;
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds limit, bool* closed) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    Read read = Read::Got;
    while (read == Read::Got) read = ReadSome(text, deadline);
    if (closed) *closed = read == Read::Closed;
    return text;
}
