#pragma once

// Included by Server.cpp only: Beast's templates are compiled in that one translation unit.

#include <atomic>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "AccessLog.h"
#include "Connections.h"
#include "Endpoints.h"
#include "HttpExchange.h"
#include "Limits.h"

namespace fuwarin::server {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// What every connection shares.
struct SessionContext {
    Endpoints& endpoints;
    AccessLog& log;
    std::chrono::milliseconds timeout;
    Connections connections;
};

// One connection: reads requests one after another (keep-alive), answers each, and closes on
// error, on timeout, or when either side asks to. Every read and write has a deadline, so a
// client that stalls frees its connection.
template <class Stream>
class Session : public Connection, public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArgs>
    Session(SessionContext& context, std::string remoteAddress, StreamArgs&&... streamArgs)
        : context_(context),
          remoteAddress_(std::move(remoteAddress)),
          stream_(std::forward<StreamArgs>(streamArgs)...) {}
    ~Session() override { context_.connections.Remove(this); }

    // Everything after this runs on the connection's strand.
    void Start() {
        context_.connections.Add(this->shared_from_this());
        net::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::Begin, this->shared_from_this()));
    }

    void Shut() override {
        net::post(stream_.get_executor(), beast::bind_front_handler(&Session::OnShut, this->shared_from_this()));
    }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    void Begin() {
        if (context_.connections.Stopping()) return Lowest().close();
        if constexpr (kTls) {
            awaitingRequest_ = true;
            Lowest().expires_after(context_.timeout);
            stream_.async_handshake(net::ssl::stream_base::server,
                                    beast::bind_front_handler(&Session::OnHandshake, this->shared_from_this()));
        } else {
            ReadHeader();
        }
    }

    // Only a connection waiting for its next request is cut short; one mid-request finishes it.
    void OnShut() {
        if (awaitingRequest_) Lowest().cancel();
    }

    void OnHandshake(beast::error_code error) {
        if (error) return Close();
        ReadHeader();
    }

    void ReadHeader() {
        if (context_.connections.Stopping()) return Close();
        awaitingRequest_ = true;
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits::kHeaderBytes));
        parser_->body_limit(static_cast<std::uint64_t>(limits::kBodyBytes));
        Lowest().expires_after(context_.timeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&Session::OnHeader, this->shared_from_this()));
    }

    void OnHeader(beast::error_code error, std::size_t) {
        awaitingRequest_ = false;
        if (error) return Fail(error, true);
        started_ = std::chrono::steady_clock::now();
        Lowest().expires_after(context_.timeout);
        const auto& header = parser_->get();
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                             beast::bind_front_handler(&Session::OnContinue, this->shared_from_this()));
        } else {
            ReadBody();
        }
    }

    void OnContinue(beast::error_code error, std::size_t) {
        if (error) return Close();
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&Session::OnBody, this->shared_from_this()));
    }

    void OnBody(beast::error_code error, std::size_t) {
        if (error) return Fail(error, false);
        http::request<http::string_body> message = parser_->release();
        HttpRequest request;
        request.method = std::string(message.method_string());
        const std::string_view target = message.target();
        const std::size_t question = target.find('?');
        request.path = std::string(target.substr(0, question));
        if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
        request.contentType = std::string(message[http::field::content_type]);
        request.body = std::move(message.body());
        request.remoteAddress = remoteAddress_;
        method_ = request.method;
        target_ = std::string(target);
        Send(context_.endpoints.Handle(request), message.version(), message.keep_alive(), false);
    }

    // Answers what the parser refused; a connection that broke or timed out is just closed.
    void Fail(beast::error_code error, bool beforeHeader) {
        const bool quietEnd = beforeHeader && (error == http::error::end_of_stream || error == net::error::eof);
        if (quietEnd || error.category() != http::make_error_code(http::error::bad_target).category() ||
            error == http::error::partial_message) {
            return Close();
        }
        if (beforeHeader) started_ = std::chrono::steady_clock::now();
        const int status = error == http::error::body_limit ? 413 : error == http::error::header_limit ? 431 : 400;
        // the request line may have been read before the fault: it names the request in the log
        method_ = std::string(parser_->get().method_string());
        target_ = std::string(parser_->get().target());
        HttpResponse answer{status, "application/json; charset=utf-8", R"({"error":"malformed request"})", {}};
        Send(answer, 11, false, true);
    }

    void Send(const HttpResponse& answer, unsigned version, bool keepAlive, bool unreadInput) {
        response_.emplace(static_cast<http::status>(answer.status), version);
        response_->set(http::field::server, "fuwarin-server");
        response_->set(http::field::content_type, answer.contentType);
        response_->set(http::field::cache_control, "no-store");
        for (const auto& [name, value] : answer.headers) response_->set(name, value);
        response_->body() = answer.body;
        response_->keep_alive(keepAlive && !unreadInput);
        response_->prepare_payload();
        Lowest().expires_after(context_.timeout);
        http::async_write(stream_, *response_,
                          beast::bind_front_handler(&Session::OnWrite, this->shared_from_this(), unreadInput));
    }

    void OnWrite(bool unreadInput, beast::error_code error, std::size_t) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
        context_.log.Request(remoteAddress_, method_, target_, response_->result_int(), ms);
        const bool keepAlive = response_->keep_alive();
        response_.reset();
        if (error) return Close();
        if (unreadInput) return Drain();
        if (keepAlive) return ReadHeader();
        Close();
    }

    // After refusing a request whose body was not read, reads and drops what the client is still
    // sending before closing, so the refusal reaches it instead of a connection reset.
    void Drain() {
        beast::error_code ignored;
        Lowest().socket().shutdown(net::socket_base::shutdown_send, ignored);
        Lowest().expires_after(context_.timeout);
        buffer_.clear();
        Lowest().async_read_some(buffer_.prepare(16 * 1024),
                                 beast::bind_front_handler(&Session::OnDrain, this->shared_from_this()));
    }

    void OnDrain(beast::error_code error, std::size_t bytes) {
        drained_ += bytes;
        if (error || drained_ > 4 * limits::kBodyBytes) return;
        Lowest().async_read_some(buffer_.prepare(16 * 1024),
                                 beast::bind_front_handler(&Session::OnDrain, this->shared_from_this()));
    }

    void Close() {
        if (context_.connections.Stopping()) return Lowest().close();
        if constexpr (kTls) {
            Lowest().expires_after(context_.timeout);
            stream_.async_shutdown(beast::bind_front_handler(&Session::OnShutdown, this->shared_from_this()));
        } else {
            beast::error_code ignored;
            Lowest().socket().shutdown(net::socket_base::shutdown_send, ignored);
        }
    }

    void OnShutdown(beast::error_code) { Lowest().close(); }

    SessionContext& context_;
    std::string remoteAddress_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    std::chrono::steady_clock::time_point started_;
    std::string method_;
    std::string target_;
    std::size_t drained_ = 0;
    bool awaitingRequest_ = false;
};

}  // namespace fuwarin::server
