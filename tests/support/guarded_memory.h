// Test doubles for reading near the end of memory: lines held as views
// into someone else's text, and a page of memory that ends where reading
// must stop.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/line_source.h"

namespace zandrel::testing {

// Lines held as views into a text of someone else's: what lies past each
// line's end is whatever that text holds there.
class ViewLineSource final : public LineSource {
public:
    explicit ViewLineSource(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines_.size()); }
    std::string GetLine(std::int32_t index) const override { return std::string(lines_[Index(index)]); }
    std::string_view ViewLine(std::int32_t index, std::string&) const override { return lines_[Index(index)]; }

private:
    static std::size_t Index(std::int32_t index) { return static_cast<std::size_t>(index); }
    std::vector<std::string_view> lines_;
};

// A page of memory followed by one that cannot be read.
class GuardedPage {
public:
    GuardedPage() : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        void* pages = mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) return;
        bytes_ = static_cast<char*>(pages);
        if (mprotect(bytes_ + size_, size_, PROT_NONE) != 0) Release();
    }
    ~GuardedPage() { Release(); }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    bool Ready() const { return bytes_ != nullptr; }
    // text copied so that its last byte is the page's last.
    std::string_view AtEnd(std::string_view text) {
        char* start = bytes_ + size_ - text.size();
        std::memcpy(start, text.data(), text.size());
        return {start, text.size()};
    }

private:
    void Release() {
        if (bytes_ != nullptr) munmap(bytes_, 2 * size_);
        bytes_ = nullptr;
    }
    std::size_t size_;
    char* bytes_ = nullptr;
};

}  // namespace zandrel::testing
