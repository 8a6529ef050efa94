/*
 * Replaces the log sink with one that copies each line into a list, and puts the previous sink
 * back on destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects the development log lines written while it lives.
class LogCapture {
public:
    LogCapture()
        : previous_(eng::Log::SetSink([this](eng::Log::Level, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { eng::Log::SetSink(previous_); }
    // The sink holds this object's address, and a copy would restore the old sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Must stay declared before previous_, whose initializer installs the sink that writes here.
    std::vector<std::string> lines;

private:
    eng::Log::Sink previous_;
};
