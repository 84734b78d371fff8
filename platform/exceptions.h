// Failures raised by the program's own layers, each carrying the exact message
// that the front ends show (an error box, or "PATH: error: MESSAGE").
#pragma once

#include <stdexcept>
#include <string>

namespace zandrel {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// An index or a count outside the allowed range.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Storage could not be enlarged, or a container is full.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened, read, written or closed. The message is the
// platform's text for the failure; the path is kept apart for reports.
class EInOutError : public Exception {
public:
    EInOutError(const std::string& message, std::string path, int errorCode = 0)
        : Exception(message), path_(std::move(path)), errorCode_(errorCode) {}
    const std::string& Path() const { return path_; }
    int ErrorCode() const { return errorCode_; }

private:
    std::string path_;
    int errorCode_;
};

// "Cannot open file %s".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}
};

// "Cannot create file %s".
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}
};

// "Unable to write to %s".
class EWriteError : public Exception {
public:
    explicit EWriteError(const std::string& path) : Exception("Unable to write to " + path) {}
};

// A file left as it was, and why: "PATH: REASON", or the reason alone when
// it names the path itself. The front ends show Message(), or print
// "PATH: error: REASON".
class EFileRefused : public Exception {
public:
    EFileRefused(std::string path, std::string reason, bool reasonNamesPath = false)
        : Exception(reasonNamesPath ? reason : path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Memory ran out while the file at path was read.
class EOutOfMemory : public EFileRefused {
public:
    explicit EOutOfMemory(std::string path) : EFileRefused(std::move(path), "Out of memory") {}
};

// The platform's text for an input/output error number (errno).
std::string InOutErrorText(int errorCode);

}  // namespace zandrel
