#pragma once

#include <string>
#include <string_view>

#include "HttpExchange.h"

namespace fuwarin::server {

struct TakeOverRecord;

// The answers the endpoints give, byte for byte as the game has always received them.
class Answers {
public:
    static HttpResponse Ok();
    static HttpResponse Refusal(int status, std::string_view reason);
    // The restore download's answer to every refusal, which the game reads as "no record".
    static HttpResponse Null(int status);
    static HttpResponse Throttled(bool withNull);
    static HttpResponse NotOwner();
    static HttpResponse Text(std::string text);
    static HttpResponse Json(std::string body);
    // [{"pass","savedata","version"}]
    static HttpResponse Download(std::string_view pass, const TakeOverRecord& record);
};

}  // namespace fuwarin::server
