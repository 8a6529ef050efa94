#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuwarin::server {

// One request as the endpoints see it: already read in full, free of any socket type. The views
// point into the connection's buffer and stay valid only while the endpoint handles the request.
struct HttpRequest {
    std::string_view method;
    std::string_view path;   // the target up to '?'
    std::string_view query;  // the target after '?', still percent-encoded
    std::string_view contentType;
    std::string_view body;
    std::string_view client;  // the client's address as the limits count it (ClientAddress::Key)
};

struct HttpResponse {
    int status = 200;
    std::string_view contentType = "application/json; charset=utf-8";
    std::string body;
    // An answer shared by many requests (the ranking), sent instead of body when set.
    std::shared_ptr<const std::string> sharedBody;
    std::vector<std::pair<std::string_view, std::string>> headers;

    std::string_view Body() const { return sharedBody ? std::string_view(*sharedBody) : std::string_view(body); }
};

// Takes the answer of a request whose endpoint answered later, from another thread.
class Responder {
public:
    virtual ~Responder() = default;
    virtual void Respond(HttpResponse response) = 0;
};

}  // namespace fuwarin::server
