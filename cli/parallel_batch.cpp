#include "cli/parallel_batch.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

#include "cli/file_schedule.h"
#include "cli/file_spellings.h"
#include "cli/first_additions.h"
#include "cli/heap_growth.h"
#include "cli/line_list_view.h"
#include "cli/respelled_lines.h"
#include "engine/pascal_numbers.h"

namespace zandrel::cli {
namespace {

// The finished dictionary takes the place of the session's at the end; a
// move keeps its entries where they are.
static_assert(std::is_nothrow_move_assignable_v<IdentifierDictionary>);

// Where a file uses a word that it, or a file before it in its group,
// added, and the addition's number among the group's additions.
struct OwnUse {
    std::int32_t Line;
    std::uint32_t Column;
    std::uint32_t Addition;
};

// A file's work on its way through the run. The worker that formats the
// file gets it back once the file is delivered, to hold another file in the
// same memory.
struct FileJob {
    FileWork File;
    std::vector<OwnUse> Uses;
    std::vector<const FirstAdditions::Entry*> Entries;  // of the file's additions
    // The additions no file before it made, with their hashes: the
    // dictionary that takes them need not read them again to hash them.
    std::vector<std::pair<std::string, std::uint64_t>> NewWords;
    // The additions another file made first in another spelling: which, and
    // the spelling they take.
    std::vector<std::pair<std::uint32_t, std::string_view>> Respelled;
    std::vector<Respelling> Respellings;  // of the file's output
};

// What a worker keeps from one file to the next; its spellings, from one
// file to the next of a group.
struct WorkerLists {
    FileFormatter Formatter;
    FileSpellings Spellings;
    std::vector<SpellingUse> SpellingUses;  // lent to each file's outcome
    std::vector<std::unique_ptr<FileJob>> SpareJobs;
};

// A job, and a worker's lists, that held a file this long give their memory
// back rather than keep it for the next file.
constexpr std::size_t kLargestKeptJob = std::size_t{1} << 20;
constexpr std::uint32_t kFetchAhead = 4;
constexpr std::size_t kHandedBackTogether = 32;

// One file's place in the run.
struct FileSlot {
    std::unique_ptr<FileJob> Job;
    AddedWords Words;        // kept to the end: the table of first additions points into them
    unsigned Worker = 0;     // who formatted the file
    std::size_t GroupEnd = 0;  // the end of the group of files it was formatted in
    std::uint32_t FirstAddition = 0;  // the number among the group's additions of its first
    bool Formatted = false;  // and registered its additions
    bool Resolved = false;   // its spellings are those of a run in order
};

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

// Workers format the files, each against the dictionary as it was when the
// call began, keeping their own additions apart, and register the additions
// in FirstAdditions. Once every file up to a file is registered, a worker
// re-spells what that file added in another spelling than a file before it
// did; this thread then hands the file over and grows the dictionary by the
// words no file before it added. So every file gets the spellings a run in
// order gives it, and this thread does little more than deliver.
class ParallelBatch {
public:
    ParallelBatch(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                  unsigned jobs, IdentifierDictionary& dictionary, const ReportFile& progress)
        : paths_(paths), options_(options), singlePass_(singlePass), jobs_(jobs), dictionary_(dictionary),
          progress_(progress), slots_(paths.size()), deliveredJobs_(jobs), groupSpellings_(jobs),
          schedule_(paths.size(), jobs) {}

    void Run(const DeliverFile& deliver);

private:
    void Work(unsigned worker);
    bool TakeGroup(unsigned worker, FileSchedule::Group& group, WorkerLists& lists);
    void FormatGroup(FileSchedule::Group group, WorkerLists& lists, std::vector<std::unique_ptr<FileJob>>& jobs);
    void FormatFile(std::size_t index, FileJob& job, WorkerLists& lists);
    void FinishFormatting(FileSchedule::Group group, unsigned worker, std::vector<std::unique_ptr<FileJob>>& jobs);
    void ResolveReady(unsigned worker);
    void Resolve(std::size_t index);
    void SpellGroupAdditions(std::size_t first, std::size_t end, std::vector<std::string_view>& spellings) const;
    void Respell(std::size_t index, std::size_t groupFirst, const std::vector<std::string_view>& spellings);
    void RespellUnit(std::string& unit, std::size_t groupFirst, std::size_t index) const;
    void ReleaseOwnMemory(unsigned worker);
    std::size_t WaitForResolved(std::size_t index);
    void HandBack(std::size_t first, std::size_t end);

    const std::vector<std::string>& paths_;
    const TFormatOptions& options_;
    const bool singlePass_;
    const unsigned jobs_;
    IdentifierDictionary& dictionary_;
    const ReportFile& progress_;
    FirstAdditions firstAdditions_;

    std::mutex lock_;  // guards what follows
    std::condition_variable fileResolved_;  // the file this thread waits for is resolved
    std::condition_variable windowOpen_;    // a worker may take another file, or stop
    std::vector<FileSlot> slots_;
    std::vector<std::vector<std::unique_ptr<FileJob>>> deliveredJobs_;  // by worker, to free
    // By worker, what each of the additions of the group it resolves is
    // spelled as, where another file made it first in another spelling.
    std::vector<std::vector<std::string_view>> groupSpellings_;
    FileSchedule schedule_;
    std::size_t formattedUpTo_ = 0;  // every file before it is formatted
    std::size_t nextToResolve_ = 0;
    std::size_t delivered_ = 0;
    std::size_t awaited_ = 0;
    unsigned waitingWorkers_ = 0;
};

void ParallelBatch::Run(const DeliverFile& deliver) {
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs_; ++t) threads.emplace_back([this, t] { Work(t); });
    // The workers start in path order; once the sizes are known, with the
    // longest files.
    std::vector<std::size_t> sizes = FileSizes(paths_);
    {
        const std::lock_guard lock(lock_);
        schedule_.SetSizes(std::move(sizes));
    }
    windowOpen_.notify_all();

    // The session's dictionary as the workers read it stays untouched; the
    // grown one is built beside it, while they work.
    IdentifierDictionary grown;
    for (const std::string& word : dictionary_.InsertionOrder()) grown.Add(word);
    // Files are handed back a few at a time, before the dictionary takes
    // their words: a long run of files resolved at once would otherwise keep
    // the workers waiting for room until all of them are delivered.
    std::vector<std::pair<std::string, std::uint64_t>> words;
    const std::size_t count = paths_.size();
    for (std::size_t next = 0; next < count;) {
        const std::size_t end = std::min(WaitForResolved(next), next + kHandedBackTogether);
        for (std::size_t index = next; index < end; ++index) {
            FileJob& job = *slots_[index].Job;
            for (auto& word : job.NewWords) words.push_back(std::move(word));
            deliver(job.File);
        }
        HandBack(next, end);
        grown.AddAll(words);
        words.clear();
        next = end;
    }
    for (std::thread& thread : threads) thread.join();
    dictionary_ = std::move(grown);
}

// Waits for the file at index and returns the end of the resolved files
// that follow it without a gap.
std::size_t ParallelBatch::WaitForResolved(std::size_t index) {
    std::unique_lock lock(lock_);
    awaited_ = index;
    fileResolved_.wait(lock, [&] { return slots_[index].Resolved; });
    std::size_t end = index + 1;
    while (end < slots_.size() && slots_[end].Resolved) ++end;
    return end;
}

void ParallelBatch::HandBack(std::size_t first, std::size_t end) {
    bool someoneWaits;
    {
        const std::lock_guard lock(lock_);
        for (std::size_t index = first; index < end; ++index) {
            FileSlot& slot = slots_[index];
            deliveredJobs_[slot.Worker].push_back(std::move(slot.Job));
            schedule_.Delivered(index);
        }
        delivered_ = end;
        someoneWaits = waitingWorkers_ > 0;
    }
    if (someoneWaits) windowOpen_.notify_all();
}

void ParallelBatch::Work(unsigned worker) {
    {
        WorkerLists lists{FileFormatter(options_, singlePass_, SpellingUses::Noted), FileSpellings(dictionary_), {}, {}};
        FileSchedule::Group group;
        std::vector<std::unique_ptr<FileJob>> jobs;
        while (TakeGroup(worker, group, lists)) {
            FormatGroup(group, lists, jobs);
            FinishFormatting(group, worker, jobs);
            ResolveReady(worker);
        }
    }  // the worker's lists go while the others finish their files
    ReleaseOwnMemory(worker);
}

// The next files to format, once they are within the window; false when no
// file is left. The jobs of the worker's files delivered meanwhile come back
// to it: memory freed or reused on the thread that took it keeps the
// threads' heaps apart.
bool ParallelBatch::TakeGroup(unsigned worker, FileSchedule::Group& group, WorkerLists& lists) {
    std::vector<std::unique_ptr<FileJob>> delivered;
    bool taken = false;
    {
        std::unique_lock lock(lock_);
        ++waitingWorkers_;
        windowOpen_.wait(lock, [&] { return schedule_.AllTaken() || schedule_.CanTake(delivered_); });
        --waitingWorkers_;
        delivered.swap(deliveredJobs_[worker]);
        if (!schedule_.AllTaken()) {
            group = schedule_.Take();
            taken = true;
        }
    }
    for (std::unique_ptr<FileJob>& job : delivered)
        if (job->File.Text.capacity() <= kLargestKeptJob) lists.SpareJobs.push_back(std::move(job));
    // With no file left, the spare jobs go while the others finish theirs.
    if (!taken) lists.SpareJobs.clear();
    return taken;
}

// Formats the files of the group one after another against the same
// spellings, so that a word one of them added is found by those after it,
// and registers what each added.
void ParallelBatch::FormatGroup(FileSchedule::Group group, WorkerLists& lists,
                                std::vector<std::unique_ptr<FileJob>>& jobs) {
    lists.Spellings.Clear();
    jobs.clear();
    for (std::size_t index = group.First; index < group.End; ++index) {
        std::unique_ptr<FileJob>& job = jobs.emplace_back();
        if (lists.SpareJobs.empty()) {
            job = std::make_unique<FileJob>();
        } else {
            job = std::move(lists.SpareJobs.back());
            lists.SpareJobs.pop_back();
        }
        slots_[index].FirstAddition = static_cast<std::uint32_t>(lists.Spellings.AddedCount());
        FormatFile(index, *job, lists);
        firstAdditions_.Register(static_cast<std::uint32_t>(index), slots_[index].Words, job->Entries);
        if (progress_) progress_(paths_[index]);
        if (job->File.Text.size() > kLargestKeptJob) {
            lists.Formatter.ReleaseMemory();
            lists.SpellingUses = std::vector<SpellingUse>();
        }
    }
}

// The worker's spellings hold the group's additions, numbered in order.
void ParallelBatch::FormatFile(std::size_t index, FileJob& job, WorkerLists& lists) {
    FileWork& file = job.File;
    file.Path = paths_[index];
    file.Outcome.Spellings.swap(lists.SpellingUses);
    ReadAndFormat(file, lists.Formatter, lists.Spellings);
    job.Uses.clear();
    if (file.Error.empty()) {
        // Only the uses of the group's own additions are noted: the
        // spellings say which entries may be re-spelled.
        job.Uses.reserve(file.Outcome.Spellings.size());
        for (const SpellingUse& use : file.Outcome.Spellings) {
            const std::size_t addition = lists.Spellings.AdditionNumber(use.Spelling);
            job.Uses.push_back(
                OwnUse{use.Line, static_cast<std::uint32_t>(use.Column), static_cast<std::uint32_t>(addition)});
        }
    }
    // The uses point into the worker's own spellings, cleared for the next group.
    file.Outcome.Spellings.clear();
    file.Outcome.Spellings.swap(lists.SpellingUses);
    lists.Spellings.CopyAdditions(slots_[index].FirstAddition, slots_[index].Words);
}

// Once a file that held up those after it is formatted, the workers with
// no file left are woken to resolve them together.
void ParallelBatch::FinishFormatting(FileSchedule::Group group, unsigned worker,
                                     std::vector<std::unique_ptr<FileJob>>& jobs) {
    bool helpWanted;
    {
        const std::lock_guard lock(lock_);
        for (std::size_t index = group.First; index < group.End; ++index) {
            FileSlot& slot = slots_[index];
            slot.Job = std::move(jobs[index - group.First]);
            schedule_.Read(index, slot.Job->File.Text.size());
            slot.Worker = worker;
            slot.GroupEnd = group.End;
            slot.Formatted = true;
        }
        const std::size_t before = formattedUpTo_;
        while (formattedUpTo_ < slots_.size() && slots_[formattedUpTo_].Formatted) ++formattedUpTo_;
        helpWanted = formattedUpTo_ > before + 1 && waitingWorkers_ > 0;
    }
    if (helpWanted) windowOpen_.notify_all();
}

// Resolves, group by group, the files that every file before them has been
// registered for: the files of a group take each other's spellings.
void ParallelBatch::ResolveReady(unsigned worker) {
    for (;;) {
        std::size_t first, end;
        {
            const std::lock_guard lock(lock_);
            if (nextToResolve_ >= formattedUpTo_) return;
            first = nextToResolve_;
            end = slots_[first].GroupEnd;
            nextToResolve_ = end;
        }
        for (std::size_t index = first; index < end; ++index) Resolve(index);
        std::vector<std::string_view>& spellings = groupSpellings_[worker];
        SpellGroupAdditions(first, end, spellings);
        for (std::size_t index = first; index < end; ++index)
            if (slots_[index].Job->File.Error.empty()) Respell(index, first, spellings);
        bool awaited;
        {
            const std::lock_guard lock(lock_);
            for (std::size_t index = first; index < end; ++index) slots_[index].Resolved = true;
            awaited = awaited_ >= first && awaited_ < end;
        }
        if (awaited) fileResolved_.notify_one();
    }
}

// Sorts the file's additions into those no file before it made, which the
// dictionary gains, and those an earlier file made first, whose spelling
// the file takes.
void ParallelBatch::Resolve(std::size_t index) {
    FileSlot& slot = slots_[index];
    FileJob& job = *slot.Job;
    const AddedWords& words = slot.Words;
    job.NewWords.clear();
    job.Respelled.clear();
    for (std::uint32_t i = 0; i < words.Count(); ++i) {
        // The entries are spread over memory: one a few places on is fetched
        // while this one is read.
        if (i + kFetchAhead < words.Count()) __builtin_prefetch(job.Entries[i + kFetchAhead]);
        const FirstAdditions::Origin first = job.Entries[i]->First();
        if (first == FirstAdditions::Origin{static_cast<std::uint32_t>(index), i}) {
            job.NewWords.emplace_back(words.Word(i), words.Hashes[i]);
            continue;
        }
        const std::string_view earlier = job.Entries[i]->Spelling();
        if (earlier == words.Word(i)) continue;
        job.Respelled.emplace_back(i, earlier);
    }
}

// Lays out, by their number among the group's additions, the spellings the
// files of the group take: empty for a word spelled as it was added.
void ParallelBatch::SpellGroupAdditions(std::size_t first, std::size_t end,
                                        std::vector<std::string_view>& spellings) const {
    const FileSlot& last = slots_[end - 1];
    spellings.assign(last.FirstAddition + last.Words.Count(), std::string_view());
    for (std::size_t index = first; index < end; ++index) {
        const FileSlot& slot = slots_[index];
        for (const auto& [addition, spelling] : slot.Job->Respelled)
            spellings[slot.FirstAddition + addition] = spelling;
    }
}

// Re-spells, in the output and the used units of a file, the words that it
// or a file before it in its group added in another spelling than a file
// before them did. Letter case steers nothing else in a run, so the result
// is the one the file would have had with the earlier file's entry in the
// dictionary.
void ParallelBatch::Respell(std::size_t index, std::size_t groupFirst, const std::vector<std::string_view>& spellings) {
    bool respelled = false;
    for (std::size_t adder = groupFirst; adder <= index; ++adder) respelled |= !slots_[adder].Job->Respelled.empty();
    if (!respelled) return;
    FileJob& job = *slots_[index].Job;
    FormatOutcome& outcome = job.File.Outcome;
    // Identifiers compare ignoring case; only a word that the check reads as
    // a number (a long hexadecimal literal) can change its verdict.
    bool numberRespelled = false;
    job.Respellings.clear();
    for (const OwnUse& use : job.Uses) {
        if (use.Addition >= spellings.size()) continue;
        const std::string_view spelling = spellings[use.Addition];
        if (spelling.empty()) continue;
        job.Respellings.push_back(Respelling{use.Line, use.Column, spelling});
        numberRespelled = numberRespelled || ReadsAsNumber(spelling);
    }
    RespellLines(outcome.Output, job.Respellings);
    for (std::string& unit : outcome.UsedUnits) RespellUnit(unit, groupFirst, index);
    if (numberRespelled)
        outcome.Verification = VerifyResult(LineListView(job.File.Lines), outcome.Output);
}

// A used unit's name, spelled as a word that a file of the group up to
// index added and that an earlier file spelled otherwise, takes that
// spelling.
void ParallelBatch::RespellUnit(std::string& unit, std::size_t groupFirst, std::size_t index) const {
    for (std::size_t adder = groupFirst; adder <= index; ++adder) {
        for (const auto& [addition, spelling] : slots_[adder].Job->Respelled) {
            if (unit != slots_[adder].Words.Word(addition)) continue;
            unit = spelling;
            return;
        }
    }
}

// Each worker frees what it made, on its own thread: memory freed where it
// was taken keeps the threads' heaps apart. Its files' jobs go as they are
// delivered, the rest once every file is; meanwhile it helps resolve.
void ParallelBatch::ReleaseOwnMemory(unsigned worker) {
    for (bool all = false; !all;) {
        std::vector<std::unique_ptr<FileJob>> delivered;
        {
            std::unique_lock lock(lock_);
            ++waitingWorkers_;
            windowOpen_.wait(lock, [&] {
                return !deliveredJobs_[worker].empty() || nextToResolve_ < formattedUpTo_ || delivered_ == slots_.size();
            });
            --waitingWorkers_;
            delivered.swap(deliveredJobs_[worker]);
            all = delivered_ == slots_.size();
        }
        delivered.clear();
        ResolveReady(worker);
    }
    groupSpellings_[worker] = std::vector<std::string_view>();
    for (FileSlot& slot : slots_)
        if (slot.Formatted && slot.Worker == worker) slot.Words = AddedWords{};
    firstAdditions_.Release(worker, jobs_);
}

}  // namespace

void FormatInParallel(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                      unsigned jobs, IdentifierDictionary& dictionary, const ReportFile& progress,
                      const DeliverFile& deliver) {
    LetHeapsGrowInLargeSteps();
    ParallelBatch(paths, options, singlePass, jobs, dictionary, progress).Run(deliver);
}

}  // namespace zandrel::cli
