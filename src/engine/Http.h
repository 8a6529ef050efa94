#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    bool networkError = false;  // no answer, a transport failure, or a body over the limit
    long status = 0;            // HTTP status of an answer, error statuses included
    std::string body;
    std::string error;  // what went wrong, for development logs
};
using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpOptions {
    std::string caFile;              // CA bundle trusted instead of the system one (tests); verification stays on
    size_t maxBodyBytes = 4u << 20;  // a longer answer fails cleanly
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
};

// HTTPS GET with a query and form POST (application/x-www-form-urlencoded, UTF-8) on
// libcurl's multi interface. Nothing blocks: Poll() is called once a frame on the frame
// thread and runs the completion handlers there, in completion order. A handler may start
// new requests, and may even destroy this client (the remaining handlers are then dropped).
// Options apply to requests started after they are set.
class Http {
public:
    Http();
    ~Http();  // drops the requests in flight without calling their handlers
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    HttpOptions options;

    // Appends the query to the URL with '?' (or '&' when it has one already).
    void Get(const std::string& url, const HttpFields& query, HttpCallback done);
    // Sends the fields in the given order.
    void PostForm(const std::string& url, const HttpFields& form, HttpCallback done);
    void Poll();
    // Requests whose handler has not run yet.
    size_t Pending() const;
    // Percent-encodes fields as a form body or query string: a=1&b=%E3%81%82
    static std::string EncodeFields(const HttpFields& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
