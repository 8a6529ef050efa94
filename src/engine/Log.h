#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Development log lines on standard error. Tests may capture them with SetSink.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    static void Write(Level level, std::string_view message);
    // Replaces the sink (an empty one restores standard error); returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace eng
