/*
 * Runs HTTP requests on one curl multi handle without blocking. Get and PostForm hand their
 * request to Start, which configures a Transfer and adds it to the multi handle; Poll drives the
 * transfers, turns each finished one into an HttpResponse and then calls the handlers. A request
 * that cannot start stays in the same list with a null easy handle, so its failure also arrives
 * through Poll.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>

namespace eng {

namespace {

// The static makes the global init run once. Both the constructor and the static EncodeFields call
// this, as either may be the first to use curl.
void EnsureCurl() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

// Held by unique_ptr because curl keeps pointers to it and to its error buffer: the address must
// stay the same while the easy handle lives, even when the vector of transfers grows.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCallback done;
    std::string body;
    size_t maxBodyBytes = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse failure;  // set when the transfer could not even start

    // The easy handle goes first because it still refers to the header list. Both calls accept
    // null, as in a transfer that failed to start.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never passes the limit: with 4 bytes allowed and 3
    // held, a chunk of 2 is refused whole.
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.overLimit = true;
        return 0;  // anything short of `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Does nothing once `result` holds an error, so a run of calls keeps the first failure. A null
// easy handle comes in with CURLE_OUT_OF_MEMORY and so never reaches curl.
template <typename T>
void SetOption(CURL* easy, CURLoption option, T value, CURLcode& result) {
    if (result == CURLE_OK) result = curl_easy_setopt(easy, option, value);
}

std::string WithQuery(const std::string& url, const HttpFields& query) {
    if (query.empty()) return url;
    // The query has to go before a fragment: adding a=1 to /p?x=2#top gives /p?x=2&a=1#top.
    // Without a '#', find returns npos and min turns it into the whole length.
    const size_t fragment = std::min(url.find('#'), url.size());
    std::string head = url.substr(0, fragment);
    if (head.find('?') == std::string::npos) {
        head += '?';
    } else if (head.back() != '?' && head.back() != '&') {
        head += '&';
    }
    return head + Http::EncodeFields(query) + url.substr(fragment);
}

}  // namespace

struct Http::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;  // started, or failed and not yet reported
    // Shared so that Poll can keep a copy and still read it after a handler has destroyed the
    // client.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool polling = false;

    void Start(const std::string& url, const std::string* form, const HttpOptions& options, HttpCallback done);
    HttpResponse Finish(Transfer& transfer, CURLcode result);
    void Remove(Transfer& transfer);
};

Http::Http() : impl_(std::make_unique<Impl>()) {
    EnsureCurl();
    impl_->multi = curl_multi_init();
}

Http::~Http() {
    *impl_->alive = false;
    // Easy handles must leave the multi handle before their Transfer cleans them up; the multi
    // handle itself goes last.
    for (auto& transfer : impl_->transfers) {
        if (transfer->easy != nullptr) curl_multi_remove_handle(impl_->multi, transfer->easy);
    }
    impl_->transfers.clear();
    curl_multi_cleanup(impl_->multi);
}

void Http::Get(const std::string& url, const HttpFields& query, HttpCallback done) {
    impl_->Start(WithQuery(url, query), nullptr, options, std::move(done));
}

void Http::PostForm(const std::string& url, const HttpFields& form, HttpCallback done) {
    const std::string body = EncodeFields(form);
    impl_->Start(url, &body, options, std::move(done));
}

void Http::Impl::Start(const std::string& url, const std::string* form, const HttpOptions& options, HttpCallback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->maxBodyBytes = options.maxBodyBytes;
    transfer->easy = curl_easy_init();
    CURLcode result = transfer->easy != nullptr ? CURLE_OK : CURLE_OUT_OF_MEMORY;
    CURL* easy = transfer->easy;
    SetOption(easy, CURLOPT_URL, url.c_str(), result);
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https", result);
    SetOption(easy, CURLOPT_PRIVATE, transfer.get(), result);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &ReceiveBody, result);
    SetOption(easy, CURLOPT_WRITEDATA, transfer.get(), result);
    SetOption(easy, CURLOPT_ERRORBUFFER, transfer->errorText, result);
    SetOption(easy, CURLOPT_NOSIGNAL, 1L, result);
    SetOption(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs, result);
    SetOption(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs, result);
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L, result);
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L, result);
    // Lets curl give up early when the server announces a larger body; ReceiveBody enforces the
    // limit when the size is not known beforehand.
    SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes), result);
    if (!options.caFile.empty()) SetOption(easy, CURLOPT_CAINFO, options.caFile.c_str(), result);
    if (form != nullptr) {
        // Without this libcurl waits for a "100 Continue" before sending a larger body.
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        SetOption(easy, CURLOPT_HTTPHEADER, transfer->headers, result);
        // The size must be set before COPYPOSTFIELDS, which then copies that many bytes. A copy is
        // needed because `form` points to a local string of PostForm, gone before the transfer
        // runs.
        SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()), result);
        SetOption(easy, CURLOPT_COPYPOSTFIELDS, form->c_str(), result);
    }
    const CURLMcode added = result == CURLE_OK ? curl_multi_add_handle(multi, easy) : CURLM_OK;
    if (result != CURLE_OK || added != CURLM_OK) {
        // Reported by the next Poll(), like every other outcome.
        transfer->failure.networkError = true;
        transfer->failure.error = result != CURLE_OK ? curl_easy_strerror(result) : curl_multi_strerror(added);
        curl_easy_cleanup(transfer->easy);
        // Null marks the transfer as failed: Poll reports it, and Remove and the destructor skip
        // the multi handle for it.
        transfer->easy = nullptr;
    }
    transfers.push_back(std::move(transfer));
}

HttpResponse Http::Impl::Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    // Read on failure too, so a response can carry both a status and networkError, as when the
    // body breaks off after the headers.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) {
        response.body = std::move(transfer.body);
    } else {
        response.networkError = true;
        // When ReceiveBody aborts, curl only reports a write error; the flag tells that the limit
        // was the cause.
        if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "answer longer than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        } else {
            response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
        }
    }
    return response;
}

// Destroys the Transfer, so the reference is dead afterwards; callers move the handler and the
// response out first.
void Http::Impl::Remove(Transfer& transfer) {
    if (transfer.easy != nullptr) curl_multi_remove_handle(multi, transfer.easy);
    std::erase_if(transfers, [&](const auto& held) { return held.get() == &transfer; });
}

void Http::Poll() {
    Impl& impl = *impl_;
    // A handler that polls would run later completions ahead of earlier ones.
    if (impl.polling) return;
    impl.polling = true;

    std::vector<std::pair<HttpCallback, HttpResponse>> finished;
    // No step forward after a removal, since the next transfer has moved into slot i.
    for (size_t i = 0; i < impl.transfers.size();) {
        Transfer& transfer = *impl.transfers[i];
        if (transfer.easy != nullptr) {
            ++i;
            continue;
        }
        finished.emplace_back(std::move(transfer.done), std::move(transfer.failure));
        impl.Remove(transfer);
    }

    int running = 0;
    while (curl_multi_perform(impl.multi, &running) == CURLM_CALL_MULTI_PERFORM) {
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;  // the message dies with the handle
        HttpResponse response = impl.Finish(*transfer, result);
        finished.emplace_back(std::move(transfer->done), std::move(response));
        impl.Remove(*transfer);
    }

    // Handlers run last, on their own copies, so they may start requests or destroy this client.
    const std::shared_ptr<bool> alive = impl.alive;
    for (auto& [done, response] : finished) {
        if (!*alive) return;
        if (done) done(response);
    }
    // The flag belongs to the client, so it may only be touched if the last handler left the
    // client alive.
    if (*alive) impl.polling = false;
}

size_t Http::Pending() const { return impl_->transfers.size(); }

std::string Http::EncodeFields(const HttpFields& fields) {
    EnsureCurl();
    std::string out;
    const auto append = [&out](const std::string& text) {
        // The result is curl's own allocation, hence curl_free. Length 0 tells curl to use strlen,
        // which works for an empty value because the string is null-terminated. A space becomes
        // %20, not '+'.
        char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        if (escaped != nullptr) out += escaped;
        curl_free(escaped);
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        append(name);
        out += '=';
        append(value);
    }
    return out;
}

}  // namespace eng
