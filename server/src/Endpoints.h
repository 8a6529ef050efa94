#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "HttpExchange.h"
#include "StoreRecords.h"

namespace fuwarin::server {

class AccessLog;
class AdvertEndpoint;
class FailureLimits;
class Form;
class SecretHasher;
class WriteQueue;
struct WorkerReads;

// The game's API: routes a complete request to its handler and builds the answer. Nothing here
// knows about sockets, so every rule about what is accepted lives in one place. Reads are
// answered at once from the calling thread's own store connection and ranking; writes go to the
// write queue and are answered through the responder once they are on disk. Safe to call from
// every worker thread at once.
class Endpoints {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch

    Endpoints(WriteQueue& writes, const SecretHasher& hasher, FailureLimits& limits, AccessLog& log, Clock clock);

    // The answer, or nothing when it will come through later->Respond.
    std::optional<HttpResponse> Handle(const HttpRequest& request, WorkerReads& reads,
                                       const std::shared_ptr<Responder>& later);
    // Answers the advert service's paths too, from then on (set before serving).
    void ServeAdverts(const AdvertEndpoint& adverts) { adverts_ = &adverts; }

    // The profile a form describes, with the hashes of the key it carries.
    static PlayerProfile ProfileOf(const Form& form, const SecretHasher& hasher);
    static bool IsForm(std::string_view contentType);

private:
    using Later = std::shared_ptr<Responder>;
    std::optional<HttpResponse> PostProfile(const HttpRequest& request, WorkerReads& reads, const Later& later);
    std::optional<HttpResponse> GetRanking(const HttpRequest& request, WorkerReads& reads, const Later& later);
    std::optional<HttpResponse> GetTime(const HttpRequest& request, WorkerReads& reads, const Later& later);
    std::optional<HttpResponse> PostSaveData(const HttpRequest& request, WorkerReads& reads, const Later& later);
    std::optional<HttpResponse> GetSaveData(const HttpRequest& request, WorkerReads& reads, const Later& later);
    std::optional<HttpResponse> PostSavedData(const HttpRequest& request, WorkerReads& reads, const Later& later);

    struct Route {
        std::string_view path;
        std::string_view method;
        std::optional<HttpResponse> (Endpoints::*handler)(const HttpRequest&, WorkerReads&, const Later&);
        // The restore download answers every refusal with "null", which the game reads as "no
        // record for this id and password" and shows its error dialog for.
        bool refusesWithNull;
    };
    static const Route* FindRoute(std::string_view path);
    // Answers later, from the writer thread: what the write came to, or the fault.
    static void Answer(const Later& later, WriteOutcome outcome, HttpResponse stored);

    WriteQueue& writes_;
    const SecretHasher& hasher_;
    FailureLimits& limits_;
    AccessLog& log_;
    Clock clock_;
    const AdvertEndpoint* adverts_ = nullptr;
};

}  // namespace fuwarin::server
