#pragma once

#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    long status = 0;  // 0 when no answer arrived
    std::string body;
    std::string error;
};

// A keep-alive HTTP(S) client on libcurl that trusts the test certificate, like the game's own.
// sourceAddress picks the loopback address requests come from (127.0.0.2 is another client).
class HttpClient {
public:
    explicit HttpClient(std::string baseUrl, std::string sourceAddress = "");
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpResult Get(const std::string& path, const Fields& query = {});
    HttpResult Post(const std::string& path, const Fields& form);
    HttpResult Send(const std::string& method, const std::string& path, const std::string& body,
                    const std::vector<std::string>& headers = {"Content-Type: application/x-www-form-urlencoded"});

    static std::string Encode(const Fields& fields);

private:
    void* curl_;
    std::string baseUrl_;
    std::string sourceAddress_;
};
