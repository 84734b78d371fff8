#include "textview/line_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/string_list.h"
#include "textview/text_encoding.h"

namespace zandrel {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl+Z
// Lines beyond this many trigger the limit whatever MaxLines says.
constexpr std::int32_t kLimitCeiling = 32000;
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// The 16-bit build keeps a line up to its first NUL and at most 255
// characters; the 32-bit build keeps it whole.
std::string_view StoredText(std::string_view text) {
    if constexpr (profile::kIs16Bit) text = text.substr(0, text.find('\0'));
    if constexpr (profile::kMaxStringLength != 0) text = text.substr(0, profile::kMaxStringLength);
    return text;
}

std::string* TextAt(const TBigList& list, std::int32_t index) {
    return static_cast<std::string*>(list.Get(index));
}

TTextAttributes* AttributesAt(const TBigList& list, std::int32_t index) {
    return static_cast<TTextAttributes*>(list.Get(index));
}

[[noreturn]] void RaiseOutOfMemory(std::int32_t linesHeld) {
    throw EOutOfResources("Out of Memory at line " + std::to_string(linesHeld));
}

void CheckFileName(const std::string& fileName) {
    if constexpr (profile::kMaxFileNameLength != 0) {
        if (fileName.size() > profile::kMaxFileNameLength) throw EInOutError("File name too long", fileName, ENAMETOOLONG);
    }
}

// Calls addLine for each line of content. A line ends at CR, CR LF or LF;
// Ctrl+Z ends the content; a line end at the very end adds no empty line.
template <typename AddLine>
void ForEachLine(std::string_view content, AddLine addLine) {
    if (const void* stop = std::memchr(content.data(), kEndOfFile, content.size())) {
        content = content.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - content.data()));
    }
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = start;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
        addLine(content.substr(start, end - start));
        start = end + 1;
        if (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n') ++start;
    }
}

}  // namespace

TBigTextStore::TBigTextStore(std::int32_t blockBound) : texts_(blockBound), attributes_(blockBound) {}

TBigTextStore::~TBigTextStore() {
    ReleaseAllLines();
}

std::int32_t TBigTextStore::Count() const {
    const std::int32_t count = texts_.Count();
    return count == attributes_.Count() ? count : -1;
}

std::string TBigTextStore::GetLine(std::int32_t index) const {
    if (index < 0 || index >= texts_.Count()) return std::string();
    return *TextAt(texts_, index);
}

std::string_view TBigTextStore::ViewLine(std::int32_t index, std::string& /*scratch*/) const {
    if (index < 0 || index >= texts_.Count()) return {};
    return *TextAt(texts_, index);
}

const TTextAttributes* TBigTextStore::GetAttributes(std::int32_t index) const {
    if (index < 0 || index >= attributes_.Count()) return nullptr;
    return AttributesAt(attributes_, index);
}

bool TBigTextStore::AtLimit() const {
    const std::int32_t held = texts_.Count();
    return maxLines_ != 0 && (held >= maxLines_ || held > kLimitCeiling);
}

void TBigTextStore::DiscardOldest() {
    const std::int32_t discard = std::min<std::int32_t>(purgeLines_, texts_.Count());
    // A window with a line limit may discard for ever; the count stays at its top.
    discardedLines_ = discard > kMaxCount - discardedLines_ ? kMaxCount : discardedLines_ + discard;
    const std::int32_t records = std::min(discard, attributes_.Count());
    for (std::int32_t i = 0; i < discard; ++i) delete TextAt(texts_, i);
    for (std::int32_t i = 0; i < records; ++i) delete AttributesAt(attributes_, i);
    texts_.DeleteFirst(discard);
    attributes_.DeleteFirst(records);
    texts_.Pack();
    attributes_.Pack();
}

// A text whose record could not follow it is taken back, so the two lists
// stay in step.
void TBigTextStore::WithdrawLastText() {
    const std::int32_t last = texts_.Count() - 1;
    delete TextAt(texts_, last);
    texts_.Delete(last);
}

bool TBigTextStore::TryStore(std::string_view text, TColor foreColor, TColor backColor) {
    try {
        auto line = std::make_unique<std::string>(text);
        auto record = std::make_unique<TTextAttributes>(TTextAttributes{foreColor, backColor});
        texts_.Add(line.get());
        line.release();
        try {
            attributes_.Add(record.get());
        } catch (...) {
            WithdrawLastText();
            throw;
        }
        record.release();
        return true;
    } catch (...) {
        return false;
    }
}

void TBigTextStore::AddColorLine(std::string_view text, TColor foreColor, TColor backColor, bool redraw) {
    const std::string_view stored = StoredText(text);
    if (AtLimit()) {
        if (purgeLines_ == 0) throw ERangeError("Maximum line count at line " + std::to_string(texts_.Count()));
        DiscardOldest();
    }
    if (!TryStore(stored, foreColor, backColor)) {
        if (purgeLines_ == 0) RaiseOutOfMemory(texts_.Count());
        DiscardOldest();
        if (!TryStore(stored, foreColor, backColor)) RaiseOutOfMemory(texts_.Count());
    }
    // Counting stops at the first shortened line: only that one is asked for.
    if (firstShortenedLine_ < 0) {
        if (stored.size() != text.size()) {
            firstShortenedLine_ = linesAdded_;
        } else if (linesAdded_ < kMaxCount) {
            ++linesAdded_;
        }
    }
    if (redraw && view_ != nullptr) view_->LineAppended();
}

void TBigTextStore::AddLine(std::string_view text, bool redraw) {
    AddColorLine(text, foreColor_, backColor_, redraw);
}

void TBigTextStore::ReleaseAllLines() {
    for (std::int32_t i = 0; i < texts_.Count(); ++i) delete TextAt(texts_, i);
    for (std::int32_t i = 0; i < attributes_.Count(); ++i) delete AttributesAt(attributes_, i);
    texts_.Clear();
    attributes_.Clear();
    linesAdded_ = 0;
    discardedLines_ = 0;
    firstShortenedLine_ = -1;
    sourceLineEnd_.clear();
}

void TBigTextStore::Clear() {
    ReleaseAllLines();
    if (view_ != nullptr) view_->StoreCleared();
}

void TBigTextStore::FinishLoading() {
    if (view_ == nullptr) return;
    view_->SetBusy(false);
    view_->StoreLoaded();
}

// After a failure part-way the lines read so far stay, and the view is
// still handed them, so the window never keeps the hourglass.
void TBigTextStore::LoadFromFile(const std::string& fileName) {
    CheckFileName(fileName);
    // Opening one would wait for a writer, and the program with it.
    if (IsPipe(fileName)) throw EInOutError("Is a pipe", fileName, ESPIPE);
    Clear();
    if (view_ != nullptr) view_->SetBusy(true);
    try {
        const std::string content = ReadWholeFile(fileName);
        RefuseWideText(content, fileName);
        AddSourceLines(content);
    } catch (const std::bad_alloc&) {
        FinishLoading();
        throw EOutOfMemory(fileName);
    } catch (...) {
        FinishLoading();
        throw;
    }
    FinishLoading();
}

void TBigTextStore::LoadFromText(std::string_view content) {
    Clear();
    try {
        AddSourceLines(content);
    } catch (...) {
        FinishLoading();
        throw;
    }
    FinishLoading();
}

void TBigTextStore::AddSourceLines(std::string_view content) {
    sourceLineEnd_ = FirstLineEnd(content);
    ForEachLine(content, [this](std::string_view line) { AddColorLine(line, clWindowText, clWindow, false); });
}

std::string ExpandTabs(std::string_view line) {
    constexpr std::size_t kTabWidth = 8;
    std::string shown;
    shown.reserve(line.size());
    for (const char ch : line) {
        if (ch != '\t') {
            shown.push_back(ch);
            continue;
        }
        // The tab stands at 1-based position shown.size() + 1.
        shown.append(kTabWidth - (shown.size() + 1) % kTabWidth, ' ');
    }
    return shown;
}

}  // namespace zandrel
