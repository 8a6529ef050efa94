/*
 * Sends HTTP requests over one libcurl handle per client and gives back status, body and error
 * text. Get and Post encode their fields and hand over to Send, which sets the handle up anew for
 * each request. A failed transfer is not thrown: status stays 0 and error is filled. A handle must
 * not serve two threads at once, so each thread needs a client of its own.
 */
#include "support/HttpClient.h"

#include <curl/curl.h>

#include <stdexcept>

#include "support/TestCertificate.h"

namespace {

// libcurl may call this many times for one answer; a return value other than the bytes given
// aborts the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

HttpClient::HttpClient(std::string baseUrl, std::string sourceAddress)
    : baseUrl_(std::move(baseUrl)), sourceAddress_(std::move(sourceAddress)) {
    // A local static is initialised once, even when threads create clients together, and here
    // before the first handle is made.
    static CurlGlobal global;
    curl_ = curl_easy_init();
    if (!curl_) throw std::runtime_error("curl_easy_init failed");
}

HttpClient::~HttpClient() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

std::string HttpClient::Encode(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        // Both results are libcurl's memory, hence curl_free. The pair "a b" and "1&2" gives
        // a%20b=1%262.
        char* n = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        text += (text.empty() ? "" : "&") + std::string(n) + "=" + v;
        curl_free(n);
        curl_free(v);
    }
    return text;
}

HttpResult HttpClient::Get(const std::string& path, const Fields& query) {
    return Send("GET", query.empty() ? path : path + "?" + Encode(query), "", {});
}

HttpResult HttpClient::Post(const std::string& path, const Fields& form) { return Send("POST", path, Encode(form)); }

HttpResult HttpClient::Send(const std::string& method, const std::string& path, const std::string& body,
                            const std::vector<std::string>& headers) {
    CURL* curl = static_cast<CURL*>(curl_);
    // Clears the last request's options, with their pointers into locals that are gone, but keeps
    // open connections for reuse.
    curl_easy_reset(curl);
    HttpResult result;
    const std::string url = baseUrl_ + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, TestCertificate::Get().certFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // The host! prefix makes libcurl read the text as a host or address, not as an interface name.
    const std::string interface = "host!" + sourceAddress_;
    if (!sourceAddress_.empty()) curl_easy_setopt(curl, CURLOPT_INTERFACE, interface.c_str());
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy the body, which must live until the transfer ends; the explicit
        // size lets it hold null bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    curl_slist* list = nullptr;
    for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(list);
    if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
        return result;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}
