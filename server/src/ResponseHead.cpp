/*
 * Writes the head of an answer, from the status line to the empty line, at the end of a string the
 * caller owns. The body is not written, only its length, so the caller must send exactly those
 * bytes after it.
 */
#include "ResponseHead.h"

#include <charconv>

namespace fuwarin::server {

namespace {

void AppendNumber(std::string& out, std::size_t value) {
    // The largest 64-bit number has 20 digits, so to_chars cannot run out of room and its error
    // needs no check.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append("\r\n");
}

}  // namespace

std::string_view ResponseHead::Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        // A status missing from this list still gives a well-formed status line.
        default:
            return "Unknown";
    }
}

void ResponseHead::Append(std::string& out, const HttpResponse& response, bool keepAlive, bool http10) {
    out.append("HTTP/1.1 ");
    AppendNumber(out, static_cast<std::size_t>(response.status));
    out.push_back(' ');
    out.append(Reason(response.status)).append("\r\n");
    AppendField(out, "Server", "fuwarin-server");
    AppendField(out, "Content-Type", response.contentType);
    AppendField(out, "Cache-Control", "no-store");
    for (const auto& [name, value] : response.headers) AppendField(out, name, value);
    // Written for an empty body too, as 0, because on a connection that stays open the client
    // finds the answer's end by it.
    out.append("Content-Length: ");
    AppendNumber(out, response.Body().size());
    out.append("\r\n");
    // HTTP/1.1 keeps the connection open by default, so the field is left out in that case.
    if (!keepAlive) {
        AppendField(out, "Connection", "close");
    } else if (http10) {
        AppendField(out, "Connection", "keep-alive");
    }
    out.append("\r\n");
}

}  // namespace fuwarin::server
