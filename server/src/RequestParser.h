#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuwarin::server {

// Reads one HTTP/1.0 or HTTP/1.1 request from the bytes a connection has received so far, and
// refuses everything that two readers could frame differently: a line not ended by CRLF, a folded
// header line, a blank before a header's colon, a Content-Length that is not plain digits or
// comes twice, a Transfer-Encoding other than "chunked" alone (and any on HTTP/1.0), or both
// framings at once. What it refuses, it never reads past, so a body cannot pass for a request.
class RequestParser {
public:
    enum class State { NeedMore, Complete, Failed };

    // Parses data, which starts at this request's first byte and grows between calls.
    State Parse(std::string_view data);
    void Reset();

    // Once Failed: the status to answer with (400, 413 or 431).
    int FailureStatus() const { return failureStatus_; }
    bool HeaderDone() const { return headerEnd_ != 0; }
    // The client waits for "100 Continue" before it sends the body.
    bool WantsContinue() const { return expectContinue_ && HeaderDone(); }
    // Once Complete: the request's bytes, and what the endpoints need of them.
    std::size_t Consumed() const { return consumed_; }
    std::string_view Method(std::string_view data) const { return method_.In(data); }
    std::string_view Target(std::string_view data) const { return target_.In(data); }
    std::string_view ContentType(std::string_view data) const { return contentType_.In(data); }
    std::string_view Body(std::string_view data) const;
    bool KeepAlive() const { return keepAlive_; }
    bool IsHttp10() const { return http10_; }

private:
    struct Span {
        std::size_t from = 0;
        std::size_t size = 0;
        std::string_view In(std::string_view data) const { return data.substr(from, size); }
    };
    enum class Framing { None, Length, Chunked };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    State Fail(int status);
    State ParseHeader(std::string_view data);
    bool ParseRequestLine(std::string_view data, std::size_t end);
    bool ParseField(std::string_view data, std::size_t from, std::size_t end);
    State ParseChunks(std::string_view data);
    State ParseChunkSize(std::string_view line);

    State state_ = State::NeedMore;
    int failureStatus_ = 0;
    std::size_t scanned_ = 0;  // header bytes already looked at for its end
    std::size_t lineStart_ = 0;
    std::size_t headerEnd_ = 0;
    std::size_t consumed_ = 0;
    Span method_;
    Span target_;
    Span contentType_;
    bool http10_ = false;
    bool keepAlive_ = true;
    bool sawClose_ = false;
    bool sawKeepAlive_ = false;
    bool expectContinue_ = false;
    bool sawLength_ = false;
    bool sawContentType_ = false;
    Framing framing_ = Framing::None;
    std::size_t contentLength_ = 0;
    // Chunked bodies are put together here as their chunks arrive.
    ChunkStep chunkStep_ = ChunkStep::Size;
    std::size_t chunkAt_ = 0;
    std::size_t chunkLeft_ = 0;
    std::size_t trailerBytes_ = 0;
    std::string chunkedBody_;
};

}  // namespace fuwarin::server
