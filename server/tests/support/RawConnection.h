#pragma once

#include <chrono>
#include <string>

// A bare TCP connection to a plain-HTTP server on 127.0.0.1, for requests no HTTP client sends.
// sourceAddress picks the loopback address it comes from (127.0.0.2 is another client).
class RawConnection {
public:
    explicit RawConnection(int port, const std::string& sourceAddress = "");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends what it can; a server that has already answered and closed may refuse the rest.
    void Send(const std::string& bytes);
    // Everything the server sends until it closes the connection or the limit passes.
    std::string ReadUntilClosed(std::chrono::milliseconds limit, bool* closed = nullptr);
    // Everything the server sends until text holds `until` or the limit passes.
    std::string ReadUntil(const std::string& until, std::chrono::milliseconds limit);

private:
    enum class Read { Got, TimedOut, Closed };
    Read ReadSome(std::string& text, std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
};
