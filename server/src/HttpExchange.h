#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fuwarin::server {

// One request as the endpoints see it: already read in full, free of any socket type.
struct HttpRequest {
    std::string method;
    std::string path;   // the target up to '?'
    std::string query;  // the target after '?', still percent-encoded
    std::string contentType;
    std::string body;
    std::string remoteAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace fuwarin::server
