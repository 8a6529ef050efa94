#pragma once

#include <chrono>
#include <string>

// A bare TCP connection to a plain-HTTP server on 127.0.0.1, for requests no HTTP client sends.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends what it can; a server that has already answered and closed may refuse the rest.
    void Send(const std::string& bytes);
    // Everything the server sends until it closes the connection or the limit passes.
    std::string ReadUntilClosed(std::chrono::milliseconds limit, bool* closed = nullptr);

private:
    int fd_ = -1;
};
