/*
 * Passes each message to the installed sink or, without one, to stderr with a prefix for its
 * level.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace eng {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // Indexed by the level's number, so the order must follow the Level enum.
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace eng
