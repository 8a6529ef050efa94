/*
 * Reads one HTTP request out of a buffer that grows between calls, and picks up where the last
 * call stopped. Parse runs ParseHeader until the blank line is found; the fields read there choose
 * the framing, which decides whether the request ends at the header, after a counted body, or
 * where ParseChunks finds the last chunk and trailer. Positions are kept as offsets from the
 * request's first byte, so the buffer may be moved, but its earlier bytes must stay the same.
 * Complete and Failed are final until Reset.
 */
#include "RequestParser.h"

#include <algorithm>
#include <charconv>

#include "Limits.h"

namespace fuwarin::server {

namespace {

constexpr std::size_t kMethodBytes = 32;
constexpr std::size_t kChunkLineBytes = 256;

bool IsTokenChar(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Empty text is no token, so a field line that starts with its colon is refused. A blank is no
// token character either, which refuses "name : value".
bool IsToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar); }

// Visible characters and blanks; bytes past ASCII pass as they are (the server reads no header
// text as UTF-8). Control characters, CR, LF and NUL among them, never do.
bool IsFieldText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || byte >= 0x80 || (byte >= 0x20 && byte != 0x7F);
    });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, whatever the locale. Given both ends, std::equal also compares the
// lengths, so "close" does not match "closed".
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Calls each(token) for the comma-separated tokens of a header value.
template <class Each>
void ForEachToken(std::string_view list, Each each) {
    while (!list.empty()) {
        // Without a comma, find gives npos and min turns it into the rest of the list. "close,
        // keep-alive" has its comma at 5: the first token is "close", six characters go, and "
        // keep-alive" is trimmed to the second.
        const std::size_t comma = std::min(list.find(','), list.size());
        each(Trim(list.substr(0, comma)));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
}

}  // namespace

// Assigning a fresh parser clears all fields at once, those added later included. The next data
// must then start at the next request, Consumed() bytes further on.
void RequestParser::Reset() { *this = RequestParser(); }

RequestParser::State RequestParser::Fail(int status) {
    failureStatus_ = status;
    return state_ = State::Failed;
}

// Meant for a Complete request; before that a counted body may be cut short. A chunked body is a
// view into the parser itself and ends with Reset, while a counted one is a view into data.
std::string_view RequestParser::Body(std::string_view data) const {
    if (framing_ == Framing::Chunked) return chunkedBody_;
    return data.substr(headerEnd_, framing_ == Framing::Length ? contentLength_ : 0);
}

RequestParser::State RequestParser::Parse(std::string_view data) {
    if (state_ != State::NeedMore) return state_;
    if (!HeaderDone()) {
        const State header = ParseHeader(data);
        if (header != State::Complete) return header;
    }
    switch (framing_) {
        case Framing::None:
            consumed_ = headerEnd_;
            return state_ = State::Complete;
        case Framing::Length:
            // The subtraction cannot wrap, because data held at least headerEnd_ bytes when the
            // header was read and only grows.
            if (data.size() - headerEnd_ < contentLength_) return State::NeedMore;
            consumed_ = headerEnd_ + contentLength_;
            return state_ = State::Complete;
        case Framing::Chunked:
            return ParseChunks(data);
    }
    return Fail(400);
}

// Complete once the whole header is in and read; the body may still be missing.
RequestParser::State RequestParser::ParseHeader(std::string_view data) {
    const std::size_t limit = std::min(data.size(), limits::kHeaderBytes);
    // Starts at the first byte not yet looked at, so a header that trickles in is not scanned
    // again from its start. A CRLF split between two calls is still seen whole, since the check
    // looks back at data[i - 1].
    for (std::size_t i = scanned_; i < limit && !headerEnd_; ++i) {
        if (data[i] != '\n') continue;
        if (i == 0 || data[i - 1] != '\r') return Fail(400);
        // A line feed one past the line's start means an empty line, the header's end. In "GET /
        // HTTP/1.1\r\n\r\n" the first line feed is at 15 and sets lineStart_ to 16; the second is
        // at 17, so headerEnd_ becomes 18. An empty line before the request line is refused.
        if (i == lineStart_ + 1) {
            if (lineStart_ == 0) return Fail(400);
            headerEnd_ = i + 1;
        }
        lineStart_ = i + 1;
    }
    scanned_ = limit;
    // A header of exactly kHeaderBytes still passes, as its end is found before this check.
    if (!headerEnd_) return data.size() >= limits::kHeaderBytes ? Fail(431) : State::NeedMore;

    std::size_t end = data.find("\r\n");
    if (!ParseRequestLine(data, end)) return Fail(400);
    // The closing empty line starts at headerEnd_ - 2, and the condition stops there. With no
    // fields, as in the 18-byte example, from is 16 and the loop does not run.
    for (std::size_t from = end + 2; from + 2 < headerEnd_; from = end + 2) {
        end = data.find("\r\n", from);
        // ParseField sets a status only for a body that is too large; its other refusals become
        // 400.
        if (!ParseField(data, from, end)) return Fail(failureStatus_ ? failureStatus_ : 400);
    }
    // Checked after the last field, because the fields may come in any order.
    if (framing_ == Framing::Chunked && (sawLength_ || http10_)) return Fail(400);
    // HTTP/1.1 stays open unless told to close, HTTP/1.0 closes unless asked to stay open; "close"
    // wins when both are named.
    keepAlive_ = http10_ ? sawKeepAlive_ && !sawClose_ : !sawClose_;
    return State::Complete;
}

bool RequestParser::ParseRequestLine(std::string_view data, std::size_t end) {
    const std::string_view line = data.substr(0, end);
    const std::size_t firstBlank = line.find(' ');
    const std::size_t lastBlank = line.rfind(' ');
    // Fewer than two blanks means a part is missing. Extra blanks end up inside the target, whose
    // character check below refuses them.
    if (firstBlank == std::string_view::npos || firstBlank == lastBlank) return false;
    const std::string_view method = line.substr(0, firstBlank);
    const std::string_view target = line.substr(firstBlank + 1, lastBlank - firstBlank - 1);
    const std::string_view version = line.substr(lastBlank + 1);
    if (!IsToken(method) || method.size() > kMethodBytes || target.empty()) return false;
    // Bytes past ASCII fail whether char is signed or not: they are either negative or above 0x7F.
    if (!std::all_of(target.begin(), target.end(), [](char c) { return c > ' ' && c < 0x7F; })) return false;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
    http10_ = version == "HTTP/1.0";
    method_ = {0, method.size()};
    target_ = {firstBlank + 1, target.size()};
    return true;
}

bool RequestParser::ParseField(std::string_view data, std::size_t from, std::size_t end) {
    const std::string_view line = data.substr(from, end - from);
    const std::size_t colon = line.find(':');
    // a line that starts with a blank continues the one before it (obsolete folding)
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return false;
    const std::string_view name = line.substr(0, colon);
    const std::string_view rawValue = line.substr(colon + 1);
    if (!IsFieldText(rawValue)) return false;
    const std::string_view value = Trim(rawValue);

    if (SameLetters(name, "content-length")) {
        // Eighteen digits always fit 64 bits, so a longer number is refused before it is
        // converted. A second Content-Length is refused even when it repeats the first.
        if (sawLength_ || value.empty() || value.size() > 18) return false;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), contentLength_);
        // from_chars takes no plus sign or blank and stops at the first character that is no
        // digit, so "12a" is caught by last not being at the end.
        if (error != std::errc() || last != value.data() + value.size()) return false;
        sawLength_ = true;
        if (contentLength_ > limits::kBodyBytes) {
            failureStatus_ = 413;
            return false;
        }
        // A Transfer-Encoding seen earlier keeps its framing; sawLength_ then lets ParseHeader
        // refuse the pair.
        if (framing_ == Framing::None) framing_ = Framing::Length;
    } else if (SameLetters(name, "transfer-encoding")) {
        if (framing_ == Framing::Chunked || !SameLetters(value, "chunked")) return false;
        framing_ = Framing::Chunked;
    } else if (SameLetters(name, "connection")) {
        ForEachToken(value, [this](std::string_view token) {
            sawClose_ = sawClose_ || SameLetters(token, "close");
            sawKeepAlive_ = sawKeepAlive_ || SameLetters(token, "keep-alive");
        });
    } else if (SameLetters(name, "content-type")) {
        if (sawContentType_) return false;
        sawContentType_ = true;
        // value is a view into data, so the pointer difference is its offset from the request's
        // start.
        contentType_ = {static_cast<std::size_t>(value.data() - data.data()), value.size()};
    } else if (SameLetters(name, "expect")) {
        expectContinue_ = SameLetters(value, "100-continue");
    }
    return true;
}

RequestParser::State RequestParser::ParseChunks(std::string_view data) {
    // Zero means the body has not been started; headerEnd_ is never zero here.
    if (chunkAt_ == 0) chunkAt_ = headerEnd_;
    // A step that has its bytes moves chunkAt_ forward and goes round again. When bytes run out,
    // the method returns NeedMore, and chunkAt_, chunkStep_ and chunkLeft_ say where to go on.
    for (;;) {
        switch (chunkStep_) {
            case ChunkStep::Size: {
                const std::size_t end = data.find("\r\n", chunkAt_);
                if (end == std::string_view::npos) {
                    return data.size() - chunkAt_ > kChunkLineBytes ? Fail(400) : State::NeedMore;
                }
                if (ParseChunkSize(data.substr(chunkAt_, end - chunkAt_)) == State::Failed) return state_;
                chunkAt_ = end + 2;
                break;
            }
            case ChunkStep::Data: {
                // Takes what has arrived: if 4 bytes of a 10-byte chunk are there, chunkLeft_
                // drops to 6 and the next call goes on with those.
                const std::size_t take = std::min(data.size() - chunkAt_, chunkLeft_);
                chunkedBody_.append(data.substr(chunkAt_, take));
                chunkAt_ += take;
                chunkLeft_ -= take;
                if (chunkLeft_ > 0) return State::NeedMore;
                chunkStep_ = ChunkStep::DataEnd;
                break;
            }
            case ChunkStep::DataEnd:
                // Waits for both bytes, so that a lone CR at the buffer's end is not taken for an
                // error.
                if (data.size() - chunkAt_ < 2) return State::NeedMore;
                if (data.substr(chunkAt_, 2) != "\r\n") return Fail(400);
                chunkAt_ += 2;
                chunkStep_ = ChunkStep::Size;
                break;
            case ChunkStep::Trailer: {
                const std::size_t end = data.find("\r\n", chunkAt_);
                if (end == std::string_view::npos) {
                    return trailerBytes_ + (data.size() - chunkAt_) > limits::kHeaderBytes ? Fail(431)
                                                                                           : State::NeedMore;
                }
                if (end == chunkAt_) {
                    consumed_ = end + 2;
                    return state_ = State::Complete;
                }
                const std::string_view line = data.substr(chunkAt_, end - chunkAt_);
                const std::size_t colon = line.find(':');
                // Counts the line with its CRLF over the whole trailer, so many short lines meet
                // the same limit as one long line. Trailer fields are checked and then dropped.
                trailerBytes_ += line.size() + 2;
                if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)) ||
                    !IsFieldText(line.substr(colon + 1)) || trailerBytes_ > limits::kHeaderBytes) {
                    return Fail(400);
                }
                chunkAt_ = end + 2;
                break;
            }
        }
    }
}

// "SIZE" or "SIZE;extension": hexadecimal digits, then anything visible up to the line's end.
RequestParser::State RequestParser::ParseChunkSize(std::string_view line) {
    // For "1a;x=1" the semicolon is at 2, so "1a" is read as 26 and the extension is only checked
    // for control characters.
    const std::size_t digits = std::min(line.find(';'), line.size());
    if (digits == 0 || digits > 8 || !IsFieldText(line.substr(digits))) return Fail(400);
    std::size_t size = 0;
    const auto [last, error] = std::from_chars(line.data(), line.data() + digits, size, 16);
    if (error != std::errc() || last != line.data() + digits) return Fail(400);
    // The subtraction cannot wrap: chunks pass this check before they are appended, so
    // chunkedBody_ never exceeds kBodyBytes.
    if (size > limits::kBodyBytes - chunkedBody_.size()) return Fail(413);
    chunkLeft_ = size;
    chunkStep_ = size == 0 ? ChunkStep::Trailer : ChunkStep::Data;
    // Here NeedMore just means the size was accepted; ParseChunks looks only for Failed and goes
    // on.
    return State::NeedMore;
}

}  // namespace fuwarin::server
