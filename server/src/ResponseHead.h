#pragma once

#include <string>
#include <string_view>

#include "HttpExchange.h"

namespace fuwarin::server {

// The status line and header of an answer, written into the connection's reserved buffer.
class ResponseHead {
public:
    // keepAlive: the connection stays open after this answer; http10: the request was HTTP/1.0,
    // whose clients close unless told otherwise.
    static void Append(std::string& out, const HttpResponse& response, bool keepAlive, bool http10);
    static std::string_view Reason(int status);
};

}  // namespace fuwarin::server
