#include "cli/parallel_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "cli/classic_spellings.h"
#include "cli/file_schedule.h"
#include "cli/line_list_view.h"

namespace zandrel::cli {
namespace {

// The sizes of the files, 0 for one that cannot be told.
std::vector<std::size_t> FileSizes(const std::vector<std::string>& paths) {
    std::vector<std::size_t> sizes(paths.size(), 0);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::error_code error;
        const auto size = std::filesystem::file_size(paths[i], error);
        if (!error) sizes[i] = static_cast<std::size_t>(size);
    }
    return sizes;
}

// The first pass over files of the given sizes, the longest first, so that
// none is left reading alone.
void ReadLongestFirst(const std::vector<std::string>& paths, const std::vector<std::size_t>& sizes,
                      const std::vector<const TFormatOptions*>& options, unsigned jobs, SpellingPasses& passes,
                      const ReportUnread& unread = {}) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (options[i] != nullptr) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> readers;
    for (unsigned t = 0; t < std::max(jobs, 1u); ++t) {
        readers.emplace_back([&] {
            FileWork file;
            for (std::size_t i = next++; i < order.size(); i = next++) {
                file.Path = paths[order[i]];
                ReadSource(file);
                if (file.Error.empty()) passes.Read(order[i], LineListView(file.Lines), *options[order[i]]);
                else if (unread) unread(file);
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
}

// Blocks of this size and more each get memory of their own, given back as
// they are freed. Left to itself the allocator raises the limit to the
// largest block freed, and every thread's heap then keeps the room of the
// longest files it formatted: a check of the Free Pascal sources on 15
// cores peaks at 270 MB instead of 200, for 3% more processor time.
constexpr int kOwnMemoryFrom = 256 << 10;

void GiveLongBlocksBack() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, kOwnMemoryFrom); });
#endif
}

// A worker's lists that held a file this long give their memory back rather
// than keep it for the files after it, which seldom need as much.
constexpr std::size_t kLargestKeptFile = std::size_t{1} << 20;

// One file's place in the second pass.
struct FileSlot {
    std::unique_ptr<FileWork> Work;
    bool Formatted = false;
    bool AsRead = true;  // its spellings are those of a run in order
};

// The first pass reads every file for its spellings, on every core, the
// longest first; the second formats them against the merged spellings and
// hands them over in order, never holding more results than the schedule
// allows. A file whose formatting looked up other words than its reading
// found (which no Pascal source is known to make) is formatted again, with
// every file after it, in order on this thread.
class ParallelBatch {
public:
    ParallelBatch(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                  unsigned jobs, IdentifierDictionary& dictionary, const BatchHooks& hooks)
        : paths_(paths), options_(options), singlePass_(singlePass), jobs_(jobs), dictionary_(dictionary),
          hooks_(hooks), sizes_(FileSizes(paths)), slots_(paths.size()), schedule_(paths.size(), jobs) {}

    void Run();

private:
    void Work();
    bool TakeGroup(FileSchedule::Group& group);
    void FormatFile(std::size_t index, FileFormatter& formatter, IdentifierDictionary& unused);
    bool PassedOver(std::size_t index) const { return index < hooks_.PassOver.size() && hooks_.PassOver[index]; }
    void Formatted(std::size_t index, std::unique_ptr<FileWork> work, bool asRead);
    std::size_t WaitForFormatted(std::size_t index);
    void HandedOver(std::size_t index);
    void StopWorkers();
    void FormatInOrderFrom(std::size_t first);

    const std::vector<std::string>& paths_;
    const TFormatOptions& options_;
    const bool singlePass_;
    const unsigned jobs_;
    IdentifierDictionary& dictionary_;
    const BatchHooks& hooks_;
    const std::vector<std::size_t> sizes_;
    std::unique_ptr<SpellingPasses> ownSpellings_;  // the classic ones, read by this batch
    const SpellingPasses* spellings_ = nullptr;    // none when identifiers are left as written
    std::vector<std::thread> workers_;

    std::mutex lock_;  // guards what follows
    std::condition_variable formatted_;  // the file this thread waits for is formatted
    std::condition_variable windowOpen_;  // a worker may take another file, or stop
    std::vector<FileSlot> slots_;
    FileSchedule schedule_;
    std::size_t delivered_ = 0;
    std::size_t awaited_ = 0;       // the file this thread waits for
    unsigned waitingWorkers_ = 0;  // for room in the window
    bool stopping_ = false;
};

void ParallelBatch::Run() {
    if (hooks_.ReadBefore != nullptr) {
        spellings_ = hooks_.ReadBefore;
    } else if (options_.CorrectIdentifiers) {
        ownSpellings_ = std::make_unique<ClassicSpellings>(dictionary_, paths_.size());
        // The sizes the schedule takes, looked up once: a stat of every file
        // of the Free Pascal sources takes 15 ms, before any work starts.
        ReadLongestFirst(paths_, sizes_, std::vector<const TFormatOptions*>(paths_.size(), &options_), jobs_,
                         *ownSpellings_);
        ownSpellings_->Merge(jobs_);
        spellings_ = ownSpellings_.get();
    }
    schedule_.SetSizes(sizes_);
    for (unsigned t = 0; t < jobs_; ++t) workers_.emplace_back([this] { Work(); });
    for (std::size_t index = 0; index < paths_.size();) {
        const std::size_t end = WaitForFormatted(index);
        for (; index < end; ++index) {
            if (!slots_[index].AsRead) {
                StopWorkers();
                if (spellings_) spellings_->AddNewWords(index, dictionary_);
                return FormatInOrderFrom(index);
            }
            if (slots_[index].Work) hooks_.Deliver(*slots_[index].Work);
            HandedOver(index);
        }
    }
    StopWorkers();
    if (spellings_ && hooks_.DictionaryNeededAfter) spellings_->AddNewWords(paths_.size(), dictionary_);
}

void ParallelBatch::Work() {
    FileFormatter formatter(options_, singlePass_);
    IdentifierDictionary unused;  // what a run without identifier correction is given
    FileSchedule::Group group;
    while (TakeGroup(group))
        for (std::size_t index = group.First; index < group.End; ++index) FormatFile(index, formatter, unused);
}

bool ParallelBatch::TakeGroup(FileSchedule::Group& group) {
    std::unique_lock lock(lock_);
    ++waitingWorkers_;
    windowOpen_.wait(lock, [&] { return stopping_ || schedule_.AllTaken() || schedule_.CanTake(delivered_); });
    --waitingWorkers_;
    if (stopping_ || schedule_.AllTaken()) return false;
    group = schedule_.Take();
    return true;
}

// The result is compared with its source, and all that its delivery does not
// read let go of, here, so that a file waiting for its turn holds little.
void ParallelBatch::FormatFile(std::size_t index, FileFormatter& formatter, IdentifierDictionary& unused) {
    if (PassedOver(index)) {
        if (hooks_.Progress) hooks_.Progress(paths_[index]);
        return Formatted(index, nullptr, true);
    }
    auto work = std::make_unique<FileWork>();
    work->Path = paths_[index];
    const std::unique_ptr<FileSpellings> spellings = spellings_ ? spellings_->For(index) : nullptr;
    ReadAndFormat(*work, formatter, spellings ? static_cast<SpellingSource&>(*spellings) : unused);
    const bool asRead = !spellings || spellings->AsRead();
    if (work->Text.size() > kLargestKeptFile) formatter.ReleaseMemory();
    if (hooks_.Prepare) hooks_.Prepare(*work);
    if (hooks_.Progress) hooks_.Progress(paths_[index]);
    Formatted(index, std::move(work), asRead);
}

// Puts the file's work (none for a file passed over) in its place for
// delivery.
void ParallelBatch::Formatted(std::size_t index, std::unique_ptr<FileWork> work, bool asRead) {
    const std::size_t held = work ? HeldBytes(*work) : 0;
    bool awaited, someoneWaits;
    {
        const std::lock_guard lock(lock_);
        FileSlot& slot = slots_[index];
        slot.Work = std::move(work);
        slot.AsRead = asRead;
        slot.Formatted = true;
        schedule_.Read(index, held);
        awaited = index == awaited_;
        someoneWaits = waitingWorkers_ > 0;
    }
    // Only the file delivery waits for wakes it: those after it are
    // delivered with it.
    if (awaited) formatted_.notify_one();
    // A formatted file holds less than it was counted for while it was
    // formatted: the room it leaves may let a waiting worker go on now
    // rather than at the next delivery.
    if (someoneWaits) windowOpen_.notify_all();
}

// Waits for the file at index and returns the end of the formatted files
// that follow it without a gap.
std::size_t ParallelBatch::WaitForFormatted(std::size_t index) {
    std::unique_lock lock(lock_);
    awaited_ = index;
    formatted_.wait(lock, [&] { return slots_[index].Formatted; });
    std::size_t end = index + 1;
    while (end < slots_.size() && slots_[end].Formatted) ++end;
    return end;
}

void ParallelBatch::HandedOver(std::size_t index) {
    std::unique_ptr<FileWork> done;
    bool someoneWaits;
    {
        const std::lock_guard lock(lock_);
        done = std::move(slots_[index].Work);
        schedule_.Delivered(index);
        delivered_ = index + 1;
        someoneWaits = waitingWorkers_ > 0;
    }
    if (someoneWaits) windowOpen_.notify_all();
}

void ParallelBatch::StopWorkers() {
    {
        const std::lock_guard lock(lock_);
        stopping_ = true;
    }
    windowOpen_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

// The spellings of the files from first on are those of a run in order only
// when they are formatted in order, against the dictionary of the files
// before them.
void ParallelBatch::FormatInOrderFrom(std::size_t first) {
    FileFormatter formatter(options_, singlePass_);
    FileWork file;
    for (std::size_t index = first; index < paths_.size(); ++index) {
        file.Path = paths_[index];
        const bool over = PassedOver(index);
        if (over) {
            ReadSource(file);
            if (file.Error.empty()) CollectIdentifiers(LineListView(file.Lines), dictionary_, options_);
        } else {
            ReadAndFormat(file, formatter, dictionary_);
        }
        if (hooks_.Progress) hooks_.Progress(paths_[index]);
        if (!over) hooks_.Deliver(file);
    }
}

}  // namespace

void ReadFirstPass(const std::vector<std::string>& paths, const std::vector<const TFormatOptions*>& options,
                   unsigned jobs, SpellingPasses& passes, const ReportUnread& unread) {
    ReadLongestFirst(paths, FileSizes(paths), options, jobs, passes, unread);
}

void FormatInParallel(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                      unsigned jobs, IdentifierDictionary& dictionary, const BatchHooks& hooks) {
    GiveLongBlocksBack();
    ParallelBatch(paths, options, singlePass, jobs, dictionary, hooks).Run();
}

}  // namespace zandrel::cli
