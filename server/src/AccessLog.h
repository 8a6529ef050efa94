#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace fuwarin::server {

// One line per request: time, client address, method, path, status, milliseconds. The path is cut
// at '?', so no query value (a take-over password among them) ever reaches the log, and no body
// is ever passed in. Request threads only append to a buffer; the log's own thread writes it out
// every few milliseconds, to standard error or to a file that is renamed to FILE.1 and begun anew
// once it passes its size limit. Notes (start-up, shutdown, faults) go to standard error at once.
class AccessLog {
public:
    static constexpr std::string_view kStandardError = "-";
    static constexpr std::string_view kOff = "off";

    // destination: kStandardError, kOff, or a file path.
    AccessLog(std::string destination, std::size_t maxFileBytes);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Request(std::string_view remoteAddress, std::string_view method, std::string_view path, int status,
                 double milliseconds);
    void Note(std::string_view message);

private:
    void Run();
    void Write(const std::string& lines);
    void OpenFile();

    const std::string destination_;
    const std::size_t maxFileBytes_;
    const bool off_;
    int fd_ = 2;
    std::size_t fileBytes_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    std::size_t dropped_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fuwarin::server
