// A text while it is built (the engine's lines and tokens, a string list's
// entries): short pieces (words, operator forms, single characters)
// appended at its end, read back as a view. A piece of up to sixteen bytes
// is copied in two fixed-size moves, without a call that would first sort
// it by its size. Its storage only grows, and keeps sixteen spare bytes
// after the text for its own block writes; nothing outside reads them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

namespace zandrel {

class LineBuffer {
public:
    LineBuffer() = default;
    LineBuffer(const LineBuffer& other) { append(other.View()); }
    LineBuffer& operator=(const LineBuffer& other) {
        if (this != &other) assign(other.View());
        return *this;
    }
    LineBuffer(LineBuffer&& other) noexcept { swap(other); }
    LineBuffer& operator=(LineBuffer&& other) noexcept {
        swap(other);
        other.clear();
        return *this;
    }
    void swap(LineBuffer& other) noexcept {
        data_.swap(other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char back() const { return data_[size_ - 1]; }
    char operator[](std::size_t i) const { return data_[i]; }
    std::string_view View() const { return std::string_view(data_.get(), size_); }

    void clear() { size_ = 0; }
    // Makes room for count bytes in all, so that appends up to them do not
    // move the text.
    void reserve(std::size_t count) {
        if (count > size_ && !HasRoom(count - size_)) (void)Grow(count);
    }
    [[gnu::always_inline]] void assign(std::string_view text) {
        clear();
        append(text);
    }
    // Writes text over the bytes from offset on; they must all be there.
    void overwrite(std::size_t offset, std::string_view text) {
        if (!text.empty()) std::memmove(data_.get() + offset, text.data(), text.size());
    }
    // Shortens the line to count characters (never lengthens it).
    void resize(std::size_t count) {
        if (count < size_) size_ = count;
    }

    [[gnu::always_inline]] void push_back(char c) {
        if (!HasRoom(1)) (void)Grow(size_ + 1);
        data_[size_++] = c;
    }

    // Writes sixteen copies of c at a time: the spare bytes after the text
    // take what the last sixteen write past count (they need only hold
    // defined values). Indentation, most often, takes one write.
    void append(std::size_t count, char c) {
        if (count == 0) return;
        if (!HasRoom(count)) (void)Grow(size_ + count);
        std::array<char, kSpare> copies;
        copies.fill(c);
        char* to = data_.get() + size_;
        for (std::size_t done = 0; done < count; done += kSpare) std::memcpy(to + done, copies.data(), kSpare);
        size_ += count;
    }

    // Kept inline at every call, with the rare growth out of line: the
    // compiler would otherwise call it, for a piece of a few bytes.
    [[gnu::always_inline]] void append(std::string_view text) {
        const std::size_t count = text.size();
        if (!HasRoom(count)) return GrowAndAppend(text);
        char* to = data_.get() + size_;
        const char* from = text.data();
        // Two moves, the second ending where the piece ends, overlapping the
        // first where the piece is shorter than both; a piece of a line
        // (up to kLongPiece) in sixteen-byte moves, the last one ending where
        // it ends, without a call.
        if (count > kLongPiece) {
            std::memcpy(to, from, count);
        } else if (count > 16) {
            for (std::size_t done = 0; done + 16 < count; done += 16) std::memcpy(to + done, from + done, 16);
            std::memcpy(to + count - 16, from + count - 16, 16);
        } else if (count >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + count - 8, from + count - 8, 8);
        } else if (count >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + count - 4, from + count - 4, 4);
        } else if (count > 0) {  // one to three: the first, middle and last are all of them
            to[0] = from[0];
            to[count / 2] = from[count / 2];
            to[count - 1] = from[count - 1];
        }
        size_ += count;
    }

private:
    static constexpr std::size_t kSpare = 16;
    static constexpr std::size_t kLongPiece = 256;

    // Storage comes zeroed, so that the spare bytes a move of sixteen reads
    // past a text hold defined values; fresh pages come zeroed already, and
    // are not touched for it.
    struct FreeStorage {
        void operator()(char* storage) const { std::free(storage); }
    };
    using Storage = std::unique_ptr<char[], FreeStorage>;

    // Whether count more bytes fit with the spare bytes kept after them.
    // (Written so that no sum can wrap: the compiler then knows the bounds
    // of every move.)
    bool HasRoom(std::size_t count) const { return capacity_ - size_ >= count && capacity_ - size_ - count >= kSpare; }

    // Makes room for needed bytes and the spare ones; returns the storage it
    // replaced.
    [[gnu::noinline]] Storage Grow(std::size_t needed) {
        // Twice the room, or just what is asked for when that is more: a
        // reserve for a long text takes no more than it.
        const std::size_t capacity = std::max<std::size_t>({128, capacity_ * 2, needed + kSpare});
        Storage data(static_cast<char*>(std::calloc(capacity, 1)));
        if (!data) throw std::bad_alloc();
        if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
        data_.swap(data);
        capacity_ = capacity;
        return data;
    }

    // The text may lie in the storage being replaced: it is given back only
    // after the text is copied.
    [[gnu::noinline]] void GrowAndAppend(std::string_view text) {
        const Storage old = Grow(size_ + text.size());
        if (!text.empty()) std::memcpy(data_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }

    Storage data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace zandrel
