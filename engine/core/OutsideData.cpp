/*
 * Reads bounded regular files, checks and repairs UTF-8, and parses JSON into either a document or
 * a located error. ReadJsonFile chains the two main steps: ReadDataFile supplies the bytes and
 * ParseJsonText turns them into a document. Parsing first scans for excessive nesting, then runs
 * the library's parser through a handler that records the first fault, whose byte offset is
 * finally converted to a line and column. Failures come back as Error values that start with the
 * path or source name.
 */
#include "engine/core/OutsideData.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when it is not a valid one (overlong
// forms, surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = byte(at);
    if (c < 0x80) return 1;
    size_t length = 0;
    uint32_t point = 0;
    // C0 and C1 could only start overlong two-byte forms, so they fall through to the rejection
    // below, as do stray continuation bytes and F5 upwards.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        point = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; checking here also keeps the loop
    // below in bounds.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot rule out longer overlong forms: E0 80 80 decodes to 0, which
    // needs only one byte.
    if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000)) return 0;
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

void LineAndColumn(std::string_view text, size_t offset, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The offset of the first bracket that opens a level deeper than the cap, if any.
std::optional<size_t> TooDeepAt(std::string_view text) {
    // Only nesting is measured here; mismatched or unclosed brackets are left for the parser to
    // report.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string, so brackets later in
            // that string are still not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a cap of 64, the 64th open level passes and the 65th bracket is the one
            // reported.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's message without its "[json.exception.x.n] " and "parse error at ...: " heads.
std::string PlainMessage(const std::string& what) {
    std::string text = what;
    if (text.rfind("[json.exception.", 0) == 0) {
        size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    if (text.rfind("parse error", 0) == 0) {
        size_t colon = text.find(": ");
        if (colon != std::string::npos) text = text.substr(colon + 2);
    }
    return text;
}

// Builds the document as the library would, but hands back the place of the first fault
// instead of throwing.
class CheckedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    // The false turns off the base class's own throwing on parse errors.
    explicit CheckedDomParser(json& root) : json_sax_dom_parser(root, false) {}

    // Hides the base class's handler; the parser calls it because sax_parse is given this exact
    // type. Returning false stops the parse, so the first fault is the one kept.
    template <class Exception>
    bool parse_error(size_t position, const std::string&, const Exception& e) {
        failed = true;
        faultAt = position;
        what = PlainMessage(e.what());
        // The library reports a number too large to represent as out_of_range, which lets callers
        // tell it from bad syntax.
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>) rangeFault = true;
        return false;
    }

    bool failed = false;
    bool rangeFault = false;
    size_t faultAt = 0;
    std::string what;
};

}  // namespace

// A file of exactly maxBytes is accepted. The descriptor is closed on every path once it has been
// opened.
Result<std::string> ReadDataFile(const std::string& path, size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Error{fmt::format("{}: cannot be read ({})", path, std::strerror(errno))};
    }
    if (!S_ISREG(info.st_mode)) return Error{fmt::format("{}: not a regular file", path)};
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Error{fmt::format("{}: larger than {} bytes", path, maxBytes)};
    }
    // Not blocking: the name may have been swapped for a FIFO since the check above.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Error{fmt::format("{}: cannot be read ({})", path, std::strerror(errno))};
    // This asks about the descriptor, so the answer describes the file actually opened, whatever
    // the name points to now.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Error{fmt::format("{}: not a regular file", path)};
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    while (true) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved first because close may overwrite errno.
            int error = errno;
            ::close(fd);
            return Error{fmt::format("{}: read failed ({})", path, std::strerror(error))};
        }
        if (got == 0) break;
        text.append(chunk, static_cast<size_t>(got));
        // The file may have grown since it was measured.
        if (text.size() > maxBytes) {
            ::close(fd);
            return Error{fmt::format("{}: larger than {} bytes", path, maxBytes)};
        }
    }
    ::close(fd);
    return text;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Advancing a single byte lets decoding resume at the next one: for E2 followed by
            // "(", only E2 is replaced and the bracket survives.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

Result<json> ParseJsonText(std::string_view text, const std::string& source, JsonFault* fault) {
    JsonFault found;
    bool failed = false;
    // Runs before the parser, so a document nested too deeply is never built.
    if (std::optional<size_t> deep = TooDeepAt(text)) {
        failed = true;
        found.kind = JsonFault::Kind::Depth;
        LineAndColumn(text, *deep, found.line, found.column);
        found.what = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
    }
    json doc;
    if (!failed) {
        CheckedDomParser parser(doc);
        bool done = false;
        try {
            // The handler fills doc as parsing proceeds; after a fault its partial contents are
            // discarded, since only the error is returned.
            done = json::sax_parse(text.begin(), text.end(), &parser);
        } catch (const json::exception& e) {
            // The library throws from a few places of its own (excessive sizes, say).
            parser.failed = true;
            parser.what = PlainMessage(e.what());
        }
        if (!done || parser.failed) {
            failed = true;
            // The library counts from 1 and points one past the offending character.
            LineAndColumn(text, parser.faultAt > 0 ? parser.faultAt - 1 : 0, found.line,
                          found.column);
            found.what = parser.what.empty() ? "not valid JSON" : parser.what;
            // A range fault takes precedence; encoding faults are recognised only by the library's
            // wording, and the rest stay Syntax.
            if (parser.rangeFault)
                found.kind = JsonFault::Kind::Range;
            else if (found.what.find("UTF-8") != std::string::npos)
                found.kind = JsonFault::Kind::Encoding;
        }
    }
    if (!failed) return doc;
    if (fault) *fault = found;
    return Error{fmt::format("{}:{}:{}: {}", source, found.line, found.column, found.what)};
}

Result<json> ReadJsonFile(const std::string& path, size_t maxBytes) {
    Result<std::string> text = ReadDataFile(path, maxBytes);
    if (!text) return Error{text.error()};
    return ParseJsonText(text.value(), path);
}

}  // namespace engine
