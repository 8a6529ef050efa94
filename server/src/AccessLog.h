#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace fuwarin::server {

// One line per request: time, client address, method, path, status, milliseconds. The path is cut
// at '?', so no query value (a take-over password among them) ever reaches the log, and no body
// is ever passed in.
class AccessLog {
public:
    explicit AccessLog(std::ostream& out) : out_(out) {}

    void Request(std::string_view remoteAddress, std::string_view method, std::string_view target, int status,
                 double milliseconds);
    // Start-up, shutdown and server faults.
    void Note(std::string_view message);

private:
    void Line(std::string_view text);

    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace fuwarin::server
