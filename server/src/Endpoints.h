#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "HttpExchange.h"

namespace fuwarin::server {

class AccessLog;
class AdvertEndpoint;
class PasswordHasher;
class RateLimiter;
class Store;

// The game's API: routes a complete request to its handler and builds the answer. Nothing here
// knows about sockets, so every rule about what is accepted lives in one place.
class Endpoints {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch

    Endpoints(Store& store, const PasswordHasher& hasher, RateLimiter& failuresByAddress, RateLimiter& failuresById,
              AccessLog& log, Clock clock);

    HttpResponse Handle(const HttpRequest& request);
    // Answers the advert service's paths too, from then on.
    void ServeAdverts(const AdvertEndpoint& adverts) { adverts_ = &adverts; }

private:
    HttpResponse PostProfile(const HttpRequest& request);
    HttpResponse GetRanking(const HttpRequest& request);
    HttpResponse GetTime(const HttpRequest& request);
    HttpResponse PostSaveData(const HttpRequest& request);
    HttpResponse GetSaveData(const HttpRequest& request);
    HttpResponse PostSavedData(const HttpRequest& request);

    struct Route {
        std::string_view path;
        std::string_view method;
        HttpResponse (Endpoints::*handler)(const HttpRequest&);
        // The restore download answers every refusal with "null", which the game reads as "no
        // record for this id and password" and shows its error dialog for.
        bool refusesWithNull;
    };
    static const Route* FindRoute(std::string_view path);

    Store& store_;
    const PasswordHasher& hasher_;
    RateLimiter& failuresByAddress_;
    RateLimiter& failuresById_;
    AccessLog& log_;
    Clock clock_;
    const AdvertEndpoint* adverts_ = nullptr;
};

}  // namespace fuwarin::server
