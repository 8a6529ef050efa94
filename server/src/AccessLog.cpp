/*
 * Collects request lines in memory and has a single background thread write them out, so a request
 * thread does no disk work. Request formats a line and appends it to pending_ under the mutex; Run
 * swaps the whole buffer out, and Write sends it on and rotates the file. The descriptor and the
 * byte count need no lock: the constructor sets them before the thread starts, the thread alone
 * uses them while it runs, and the destructor closes the file after joining it. Note goes around
 * the buffer, straight to standard error.
 */
#include "AccessLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace fuwarin::server {

namespace {

constexpr std::size_t kLoggedPathBytes = 200;
constexpr auto kFlushInterval = std::chrono::milliseconds(50);
constexpr std::size_t kWakeBytes = 256 * 1024;
// Past this much unwritten text (a stalled disk), lines are counted and dropped, not queued.
constexpr std::size_t kPendingLimit = 16 * 1024 * 1024;

// "2024-05-01T12:34:56.789Z"; the part up to the seconds is worked out once a second per thread.
void AppendTimestamp(std::string& out) {
    // The -1 matches no current time, so the first call on each thread fills the text before it is
    // used.
    thread_local std::time_t cachedSecond = -1;
    thread_local char cachedText[64];
    const auto now = std::chrono::system_clock::now();
    const std::time_t second = std::chrono::system_clock::to_time_t(now);
    if (second != cachedSecond) {
        std::tm utc{};
        gmtime_r(&second, &utc);
        std::snprintf(cachedText, sizeof cachedText, "%04d-%02d-%02dT%02d:%02d:%02d.", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        cachedSecond = second;
    }
    // Taken from the same `now` as the seconds, so the two parts cannot disagree. The digits are
    // written one by one to keep the zeros: 7 ms becomes "007".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    out.append(cachedText);
    out.push_back(static_cast<char>('0' + millis / 100));
    out.push_back(static_cast<char>('0' + millis / 10 % 10));
    out.push_back(static_cast<char>('0' + millis % 10));
    out.push_back('Z');
}

// Only printable ASCII goes into a line, so a request cannot forge or split log lines.
void AppendPrintable(std::string& out, std::string_view text, std::size_t maxBytes) {
    if (text.empty()) {
        out.push_back('-');
        return;
    }
    // A space is replaced too, since spaces separate the fields: "a b" is logged as "a?b". Bytes
    // from 128 up fail one of the two comparisons whether char is signed or not.
    for (char c : text.substr(0, maxBytes)) out.push_back(c > ' ' && c < 127 ? c : '?');
    if (text.size() > maxBytes) out.append("...");
}

void WriteAll(int fd, std::string_view text) {
    // write may take part of the text: if 1000 of 4096 bytes go out, the loop carries on with the
    // other 3096. An interrupted call is repeated.
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // nowhere left to report it
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

AccessLog::AccessLog(std::string destination, std::size_t maxFileBytes)
    : destination_(std::move(destination)), maxFileBytes_(maxFileBytes), off_(destination_ == kOff) {
    if (off_) return;
    // Opened before the thread starts, so a path that cannot be opened throws out of the
    // constructor with no thread left to join.
    if (destination_ != kStandardError) OpenFile();
    thread_ = std::thread([this] { Run(); });
}

AccessLog::~AccessLog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Joining first lets the thread write its last batch while the descriptor is still open. When
    // the log is off there is no thread, and fd_ is still 2, which is not closed.
    if (thread_.joinable()) thread_.join();
    if (fd_ != 2) ::close(fd_);
}

// Opens the new file before it closes the old one, so when this throws fd_ still works. The count
// starts from the file's present size, so text left by an earlier run counts towards the limit.
void AccessLog::OpenFile() {
    const int fd = ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd < 0) throw std::runtime_error("cannot open the access log " + destination_ + ": " + std::strerror(errno));
    struct stat info {};
    fileBytes_ = ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (fd_ != 2) ::close(fd_);
    fd_ = fd;
}

void AccessLog::Request(std::string_view remoteAddress, std::string_view method, std::string_view path, int status,
                        double milliseconds) {
    if (off_) return;
    // One string per thread, cleared but not freed, so later lines reuse its memory.
    thread_local std::string line;
    line.clear();
    AppendTimestamp(line);
    line.push_back(' ');
    AppendPrintable(line, remoteAddress, 64);
    line.push_back(' ');
    AppendPrintable(line, method, 16);
    line.push_back(' ');
    AppendPrintable(line, path.substr(0, path.find('?')), kLoggedPathBytes);
    char numbers[48];
    const int length = std::snprintf(numbers, sizeof numbers, " %d %.1f ms\n", status, milliseconds);
    line.append(numbers, static_cast<std::size_t>(length));
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        if (pending_.size() + line.size() > kPendingLimit) {
            ++dropped_;
            return;
        }
        pending_.append(line);
        wake = pending_.size() >= kWakeBytes;
    }
    // Notifies after the lock is released, so the writer does not wake just to wait for the mutex.
    if (wake) wake_.notify_one();
}

void AccessLog::Note(std::string_view message) {
    std::string line;
    AppendTimestamp(line);
    line.push_back(' ');
    line.append(message);
    line.push_back('\n');
    WriteAll(2, line);
}

void AccessLog::Run() {
    std::string lines;
    for (bool last = false; !last;) {
        std::size_t dropped = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kFlushInterval, [this] { return stopping_ || pending_.size() >= kWakeBytes; });
            // The stop flag is read under the same lock as the swap, so lines queued before the
            // stop are in this last batch. The swap also hands pending_ the emptied buffer with
            // its capacity.
            last = stopping_;
            lines.swap(pending_);
            std::swap(dropped, dropped_);
        }
        if (dropped) Note(std::to_string(dropped) + " request lines dropped: the access log could not keep up");
        Write(lines);
        lines.clear();
    }
}

// Checks the size after a whole batch, so lines are not split between files and a file may pass
// its limit: with a limit of 1000, 900 bytes plus a batch of 300 makes 1200, and then it is
// renamed. The rename replaces an earlier ".1" file.
void AccessLog::Write(const std::string& lines) {
    if (lines.empty()) return;
    WriteAll(fd_, lines);
    if (fd_ == 2) return;
    fileBytes_ += lines.size();
    if (fileBytes_ < maxFileBytes_) return;
    if (std::rename(destination_.c_str(), (destination_ + ".1").c_str()) != 0) {
        Note("cannot rotate the access log " + destination_ + ": " + std::strerror(errno));
        return;
    }
    try {
        OpenFile();
    } catch (const std::exception& fault) {
        Note(fault.what());  // the renamed file stays open and takes the lines meanwhile
    }
}

}  // namespace fuwarin::server
