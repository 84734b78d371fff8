// The language server's messages on a byte stream: each is a header of
// "Name: value" lines ("Content-Length" among them), an empty line, and as
// many bytes of JSON as the length says.
#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace zandrel::cli {

class MessageReader {
public:
    enum class Status {
        Message,    // body holds the next message
        BadHeader,  // a header without a usable length, or a body too long: passed over
        End,        // the stream ended
    };

    explicit MessageReader(std::FILE* in) : in_(in) {}

    Status Next(std::string& body);

    // No client sends a document anywhere near this long.
    static constexpr std::size_t kLongestBody = std::size_t{256} << 20;

private:
    // One header line without its line end; false at the end of the stream.
    bool ReadHeaderLine(std::string& line);

    std::FILE* in_;
};

// Writes whole messages; several threads may write at once.
class MessageWriter {
public:
    explicit MessageWriter(std::FILE* out) : out_(out) {}
    void Write(std::string_view body);

private:
    std::FILE* out_;
    std::mutex mutex_;
};

}  // namespace zandrel::cli
