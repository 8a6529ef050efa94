/*
 * One background thread owns the connection and loops between listening, polling the socket and
 * reading notices, with stopping_ as its only signal from outside. The callback runs on that
 * thread, so a slow one delays both further notices and the destructor.
 */
#include "postgres/PgChangeListener.h"

#include <libpq-fe.h>
#include <poll.h>

#include "StoreError.h"
#include "postgres/PgConnection.h"

namespace fuwarin::server {

namespace {

// Whether another instance announced a change; false once the connection has broken.
bool TakeNotices(PgConnection& connection, const std::string& token, bool& announced) {
    // PQnotifies only hands out what has already been read, so the input must be consumed first.
    if (PQconsumeInput(connection.Handle()) != 1) return false;
    while (PGnotify* notice = PQnotifies(connection.Handle())) {
        // Several notices read in one go lead to a single call of changed.
        if (token != notice->extra) announced = true;
        PQfreemem(notice);
    }
    return PQstatus(connection.Handle()) == CONNECTION_OK;
}

bool Listen(PgConnection& connection) {
    try {
        connection.Execute("LISTEN fuwarin_ranking");
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace

PgChangeListener::PgChangeListener(std::string url, std::string token, std::function<void()> changed)
    : url_(std::move(url)), token_(std::move(token)), changed_(std::move(changed)) {
    thread_ = std::thread([this] { Run(); });
}

PgChangeListener::~PgChangeListener() {
    // The loop sees this after the current poll, at most 100 ms, or after a connection attempt
    // still under way.
    stopping_ = true;
    thread_.join();
}

void PgChangeListener::Run() {
    PgConnection connection(url_, {});
    bool listening = false;
    bool missed = false;  // the connection broke, so announcements may have gone by unheard
    while (!stopping_) {
        if (!listening) {
            if (!Listen(connection)) {
                ::poll(nullptr, 0, kPollMs);
                continue;
            }
            listening = true;
            // Called only once LISTEN is in force again, so a change made after this refresh is
            // heard as a notice and none falls between the two.
            if (missed) changed_();
            missed = false;
        }
        pollfd socket{PQsocket(connection.Handle()), POLLIN, 0};
        // A timeout and an interrupted poll both just go back to the stop check.
        if (::poll(&socket, 1, kPollMs) <= 0) continue;
        bool announced = false;
        if (!TakeNotices(connection, token_, announced)) {
            connection.Drop();
            listening = false;
            missed = true;
        }
        if (announced) changed_();
    }
}

}  // namespace fuwarin::server
