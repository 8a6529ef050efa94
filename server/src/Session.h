/*
 * Carries one connection through a chain of asynchronous steps: handshake, read, parse, hand over
 * to the endpoints, write, then read again or close. Every pending step holds a shared pointer to
 * the session, so the session is destroyed once nothing is pending and nobody else holds it. Its
 * state belongs to the worker's thread, and calls that may come from other threads post themselves
 * there. Time limits are a stored deadline that ExpireIfDue compares with the clock; closing the
 * socket then makes the pending step fail and let go.
 */
#pragma once

// Included by Server.cpp only: the Asio and OpenSSL templates are compiled in that one
// translation unit.

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <type_traits>

#include "AccessLog.h"
#include "Answers.h"
#include "Connections.h"
#include "Endpoints.h"
#include "HttpExchange.h"
#include "InputBuffer.h"
#include "Limits.h"
#include "RequestParser.h"
#include "ResponseHead.h"
#include "Worker.h"

namespace fuwarin::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using PlainStream = tcp::socket;
using TlsStream = net::ssl::stream<tcp::socket>;

// One connection, on its worker's thread from start to end: reads requests one after another
// (keep-alive), answers each, and closes on error, on its deadline, or when either side asks to.
// A new connection has the short header deadline for its handshake and first request; an idle
// keep-alive connection waits up to the long one for the next request's first byte, which again
// starts the short one for the rest of that header.
template <class Stream>
class Session : public Connection,
                public Responder,
                public Expiring,
                public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;
    // Room for a full header and body, with the chunk framing a body may come in.
    static constexpr std::size_t kMaxRequestBytes = limits::kHeaderBytes + 4 * limits::kBodyBytes;
    // Spare room asked of the input buffer for each read; four times this, 64 KiB, is also the
    // most head_ may keep between answers.
    static constexpr std::size_t kReadBytes = 16 * 1024;

    // The stream arguments are a socket for plain HTTP, or a socket and the TLS context.
    template <class... StreamArgs>
    Session(Worker& worker, std::string address, std::string client, StreamArgs&&... streamArgs)
        : worker_(worker),
          context_(worker.Context()),
          address_(std::move(address)),
          client_(std::move(client)),
          stream_(std::forward<StreamArgs>(streamArgs)...) {}
    // Runs when the last handler lets go; leaving the table here is what lets Server::Run finish
    // its wait for open connections.
    ~Session() override { context_.connections.Remove(this); }

    net::any_io_executor Executor() { return stream_.get_executor(); }

    // On the worker's thread.
    void Start() {
        // Needs an owning shared_ptr, so it cannot move into the constructor. The weak pointer
        // keeps the watch list from holding a finished session open.
        worker_.Watch(this->weak_from_this());
        MarkIdle();
        SetDeadline(context_.headerTimeout);
        // The stop may have begun between admission and this posted call.
        if (context_.connections.Stopping()) return Abort();
        if constexpr (kTls) {
            stream_.async_handshake(net::ssl::stream_base::server, [self = Self()](const Error& error) {
                if (error) return self->Abort();
                // The first header gets a full limit of its own: with 3000 ms, up to 3 s for the
                // handshake and 3 s more for the header.
                self->SetDeadline(self->context_.headerTimeout);
                self->ReadRequest();
            });
        } else {
            ReadRequest();
        }
    }

    void CloseIfIdle() override {
        net::post(stream_.get_executor(), [self = Self()] {
            // Checked again on the worker's thread, because a request may have arrived since the
            // caller judged the connection idle.
            if (self->IdleSince() != 0) self->Abort();
        });
    }

    void Respond(HttpResponse response) override {
        // post never runs the handler inline, so even an endpoint that answers from within Handle
        // cannot reach Send before Handle has consumed the request.
        net::post(stream_.get_executor(),
                  [self = Self(), response = std::move(response)]() mutable { self->Send(std::move(response)); });
    }

    void ExpireIfDue(std::chrono::steady_clock::time_point now) override {
        if (now >= deadline_) Abort();
    }

private:
    using Error = boost::system::error_code;
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<Session> Self() { return this->shared_from_this(); }
    void SetDeadline(std::chrono::milliseconds limit) { deadline_ = Clock::now() + limit; }
    tcp::socket& Socket() {
        if constexpr (kTls) {
            return stream_.next_layer();
        } else {
            return stream_;
        }
    }

    // Closes the TCP socket without a TLS goodbye. Pending operations complete with an error, and
    // their handlers release the session. Errors are ignored, so a second call does no harm.
    void Abort() {
        Error ignored;
        Socket().close(ignored);
    }

    void ReadRequest() {
        if (context_.connections.Stopping()) return Close();
        parser_.Reset();
        // On a new connection the header limit already runs from Start, so its first byte must not
        // restart it; on later requests this is false and OnRead starts the limit.
        headerStarted_ = firstRequest_;
        bodyStarted_ = false;
        continueSent_ = false;
        // A client may send its next request before reading the last answer; those bytes are
        // already here, and waiting for a read first could stall.
        if (!in_.Empty()) return ParseBuffered();
        MarkIdle();
        if (!firstRequest_) SetDeadline(context_.timeout);
        ReadMore();
    }

    void ReadMore() {
        char* spare = in_.Spare(kReadBytes);
        stream_.async_read_some(net::buffer(spare, in_.SpareSize()),
                                [self = Self()](const Error& error, std::size_t bytes) { self->OnRead(error, bytes); });
    }

    void OnRead(const Error& error, std::size_t bytes) {
        // End of stream with nothing buffered is a client leaving between requests and gets an
        // orderly close; a request cut short, or another error, is dropped.
        if (error) return error == net::error::eof && in_.Empty() ? Close() : Abort();
        in_.Commit(bytes);
        // From here a CloseIfIdle that is already posted finds the session busy and leaves it
        // open.
        MarkBusy();
        if (!headerStarted_) {
            SetDeadline(context_.headerTimeout);
            headerStarted_ = true;
        }
        ParseBuffered();
    }

    void ParseBuffered() {
        // The parser sees the buffer from the request's first byte each time, so nothing may be
        // consumed until the request is complete.
        switch (parser_.Parse(in_.View())) {
            case RequestParser::State::Complete:
                return Handle();
            case RequestParser::State::Failed:
                return Refuse(parser_.FailureStatus());
            case RequestParser::State::NeedMore:
                break;
        }
        // The header is complete but the body is not: the long limit replaces the header's, once
        // per request, so a slow trickle of body bytes cannot keep extending it. The time in the
        // log counts from here.
        if (parser_.HeaderDone() && !bodyStarted_) {
            started_ = Clock::now();
            SetDeadline(context_.timeout);
            bodyStarted_ = true;
        }
        if (in_.Size() > kMaxRequestBytes) return Refuse(413);
        // The client is holding its body back for this line. Reading resumes when it has been
        // written, and the flag keeps it to one per request.
        if (parser_.WantsContinue() && !continueSent_) return SendContinue();
        ReadMore();
    }

    void SendContinue() {
        // Static, because the buffer must outlive the asynchronous write.
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        continueSent_ = true;
        net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                         [self = Self()](const Error& error, std::size_t) {
                             if (error) return self->Abort();
                             self->ReadMore();
                         });
    }

    // Copies, since the views point into the input buffer, which is consumed before OnWrite logs
    // them. The query is left out: /a?b=1 is logged as /a.
    void NameRequest(std::string_view method, std::string_view target) {
        method_.assign(method);
        path_.assign(target.substr(0, target.find('?')));
    }

    void Handle() {
        // A request that arrived whole in one parse never passed the body step, so its time starts
        // here.
        if (!bodyStarted_) started_ = Clock::now();
        const std::string_view data = in_.View();
        const std::string_view target = parser_.Target(data);
        const std::size_t question = target.find('?');
        // The method, path, query, content type and body are views into in_ and hold only until
        // Consume below; an endpoint that answers later must copy what it needs.
        HttpRequest request;
        request.method = parser_.Method(data);
        request.path = target.substr(0, question);
        if (question != std::string_view::npos) request.query = target.substr(question + 1);
        request.contentType = parser_.ContentType(data);
        request.body = parser_.Body(data);
        request.client = client_;
        NameRequest(request.method, target);
        http10_ = parser_.IsHttp10();
        keepAlive_ = parser_.KeepAlive();
        const std::size_t consumed = parser_.Consumed();
        // An empty result means the answer will come through Respond. No read is started
        // meanwhile, so requests on a connection are answered one at a time and in order.
        std::optional<HttpResponse> answer = context_.endpoints.Handle(request, worker_.Reads(), Self());
        // Whatever remains belongs to the next request, which ReadRequest finds in the buffer.
        in_.Consume(consumed);
        if (answer) Send(std::move(*answer));
    }

    // Answers what the parser refused and reads nothing more of it.
    void Refuse(int status) {
        if (!bodyStarted_) started_ = Clock::now();
        const std::string_view data = in_.View();
        NameRequest(parser_.Method(data), parser_.Target(data));
        // Where the next request would begin is unknown after a parse failure, so the connection
        // cannot be reused; OnWrite sees the flag and drains.
        refusing_ = true;
        keepAlive_ = false;
        Send(Answers::Refusal(status, "malformed request"));
    }

    void Send(HttpResponse response) {
        // The answer and its head are members because the write refers to their memory until
        // OnWrite.
        response_ = std::move(response);
        // Decided once, because the head announces it: OnWrite must do what the client was told
        // even if the stop begins during the write.
        keepAliveAfterAnswer_ = keepAlive_ && !context_.connections.Stopping();
        head_.clear();
        ResponseHead::Append(head_, response_, keepAliveAfterAnswer_, http10_);
        SetDeadline(context_.timeout);
        const std::string_view body = response_.Body();
        const auto written = [self = Self()](const Error& error, std::size_t) { self->OnWrite(error); };
        if constexpr (kTls) {
            // TLS seals one buffer at a time: head and body in one go make one record and one send
            head_.append(body);
            net::async_write(stream_, net::buffer(head_), written);
        } else {
            // Plain sockets can gather both parts in one send, which saves copying the body.
            const std::array<net::const_buffer, 2> buffers{net::buffer(head_), net::buffer(body.data(), body.size())};
            net::async_write(stream_, buffers, written);
        }
    }

    void OnWrite(const Error& error) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        // Logged even when the write failed, and before response_ is cleared, since the status is
        // read from it.
        context_.log.Request(address_, method_, path_, response_.status, ms);
        response_ = HttpResponse();
        // clear() keeps the capacity, so without the swap one large answer would hold its memory
        // for as long as the connection stays open.
        if (head_.capacity() > kReadBytes * 4) std::string().swap(head_);  // after a large record over TLS
        if (error) return Abort();
        if (refusing_) return Drain();
        if (!keepAliveAfterAnswer_) return Close();
        firstRequest_ = false;
        ReadRequest();
    }

    // After refusing a request whose body was not read, reads and drops what the client is still
    // sending before closing, so the refusal reaches it instead of a connection reset.
    void Drain() {
        Error ignored;
        // Ends the sending side only: the client sees the answer finish while its own bytes are
        // still taken in.
        Socket().shutdown(net::socket_base::shutdown_send, ignored);
        SetDeadline(context_.timeout);
        in_.Consume(in_.Size());
        DrainMore();
    }

    void DrainMore() {
        char* spare = in_.Spare(kReadBytes);
        // Reads below TLS, as the bytes are dropped without being decrypted. Nothing is committed,
        // so each read overwrites the same spare room.
        Socket().async_read_some(net::buffer(spare, kReadBytes),
                                 [self = Self()](const Error& error, std::size_t bytes) {
                                     self->drained_ += bytes;
                                     // Returning without a new read releases the session, whose
                                     // destruction closes the socket. The cap and the deadline set
                                     // in Drain bound how long a client can keep sending.
                                     if (error || self->drained_ > 4 * limits::kBodyBytes) return;
                                     self->DrainMore();
                                 });
    }

    // Over TLS the closing exchange waits for the peer under the short limit, and then the socket
    // is closed. A plain socket only ends its sending side here and closes when the session is
    // destroyed.
    void Close() {
        if constexpr (kTls) {
            SetDeadline(context_.headerTimeout);
            stream_.async_shutdown([self = Self()](const Error&) { self->Abort(); });
        } else {
            Error ignored;
            Socket().shutdown(net::socket_base::shutdown_send, ignored);
        }
    }

    Worker& worker_;
    ServerContext& context_;
    const std::string address_;
    // The key the per-client limits count by; address_ is the text that goes to the log.
    const std::string client_;
    Stream stream_;
    InputBuffer in_;
    RequestParser parser_;
    HttpResponse response_;
    std::string head_;
    std::string method_;
    std::string path_;
    Clock::time_point deadline_;
    Clock::time_point started_;
    // Bytes thrown away since the refusal.
    std::size_t drained_ = 0;
    bool firstRequest_ = true;
    bool headerStarted_ = false;
    bool bodyStarted_ = false;
    bool continueSent_ = false;
    bool http10_ = false;
    bool keepAlive_ = false;
    // What the head of the current answer promised, as against keepAlive_, which is what the
    // request asked for.
    bool keepAliveAfterAnswer_ = false;
    bool refusing_ = false;
};

}  // namespace fuwarin::server
