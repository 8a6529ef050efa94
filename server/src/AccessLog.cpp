#include "AccessLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace fuwarin::server {

namespace {

constexpr std::size_t kLoggedPathBytes = 200;

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Only printable ASCII goes into a line, so a request cannot forge or split log lines.
std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (char c : text.substr(0, maxBytes)) out.push_back(c > ' ' && c < 127 ? c : '?');
    if (text.size() > maxBytes) out += "...";
    return out.empty() ? "-" : out;
}

}  // namespace

void AccessLog::Request(std::string_view remoteAddress, std::string_view method, std::string_view target, int status,
                        double milliseconds) {
    const std::string_view path = target.substr(0, target.find('?'));
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1f ms", milliseconds);
    Line(Timestamp() + " " + Printable(remoteAddress, 64) + " " + Printable(method, 16) + " " +
         Printable(path, kLoggedPathBytes) + " " + std::to_string(status) + " " + timing);
}

void AccessLog::Note(std::string_view message) { Line(Timestamp() + " " + std::string(message)); }

void AccessLog::Line(std::string_view text) {
    const std::lock_guard lock(mutex_);
    out_ << text << '\n' << std::flush;
}

}  // namespace fuwarin::server
