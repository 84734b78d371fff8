#include "cli/batch_formatter.h"

#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <thread>

#include "cli/line_list_view.h"
#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"

namespace zandrel::cli {
namespace {

// The session's dictionary as one file of a parallel run sees it: the
// entries it had when the run began (nobody writes it meanwhile), and below
// them the file's own additions, kept in the order it made them.
class FileSpellings : public SpellingSource {
public:
    explicit FileSpellings(const IdentifierDictionary& initial) : initial_(initial) {}

    const std::string* Find(std::string_view word) const override {
        if (const std::string* entry = initial_.Find(word)) return entry;
        return own_.Find(word);
    }
    const std::string& Add(std::string word) override {
        const std::string& entry = own_.Add(std::move(word));
        additions_.push_back(&entry);
        return entry;
    }
    const std::vector<const std::string*>& Additions() const { return additions_; }

private:
    const IdentifierDictionary& initial_;
    IdentifierDictionary own_;
    std::vector<const std::string*> additions_;
};

// One file on its way through a parallel run.
struct Slot {
    FileWork File;
    std::unique_ptr<FileSpellings> Spellings;
    bool Done = false;
};

// Re-spells, in the output and the used units of a file, the identifiers it
// added in another spelling than a file before it did. Letter case steers
// nothing else in a run, so the result is the one the file would have had
// with the earlier file's entry in the dictionary.
void Respell(FileWork& file, const std::unordered_map<const std::string*, const std::string*>& respelled) {
    FormatOutcome& outcome = file.Outcome;
    for (const SpellingUse& use : outcome.Spellings) {
        const auto it = respelled.find(use.Spelling);
        if (it != respelled.end())
            outcome.Output[static_cast<std::size_t>(use.Line)].replace(use.Column, it->second->size(), *it->second);
    }
    for (std::string& unit : outcome.UsedUnits) {
        for (const auto& [added, entry] : respelled)
            if (unit == *added) unit = *entry;
    }
    // Identifiers compare ignoring case; only a word that the check reads as
    // a number (a long hexadecimal literal) can change its verdict.
    for (const auto& [added, entry] : respelled) {
        if (!added->empty() && ((*added)[0] == '$' || std::isdigit(static_cast<unsigned char>((*added)[0])))) {
            outcome.Verification = VerifyResult(LineListView(file.Lines), outcome.Output);
            break;
        }
    }
}

// Merges the file's additions, in order, into those of the files before it.
void MergeSpellings(Slot& slot, IdentifierDictionary& added) {
    std::unordered_map<const std::string*, const std::string*> respelled;
    for (const std::string* word : slot.Spellings->Additions()) {
        const std::string* entry = added.Find(*word);
        if (entry == nullptr) added.Add(*word);
        else if (*entry != *word) respelled.emplace(word, entry);
    }
    if (!respelled.empty() && slot.File.Error.empty()) Respell(slot.File, respelled);
}

}  // namespace

void ReadSource(FileWork& file) {
    file.Error.clear();
    try {
        file.Text = file.Path == "-" ? ReadStandardInput() : ReadWholeFile(file.Path);
        SplitSourceLines(file.Text, file.Lines);
    } catch (const Exception& error) {
        file.Error = error.Message();
    } catch (const std::bad_alloc&) {
        file.Error = "Out of memory";
    }
}

BatchFormatter::BatchFormatter(const TFormatOptions& options, bool singlePass, unsigned jobs,
                               IdentifierDictionary& dictionary, Progress progress)
    : options_(options), singlePass_(singlePass), jobs_(jobs == 0 ? 1 : jobs), dictionary_(dictionary),
      progress_(std::move(progress)) {}

namespace {

void FormatOne(FileWork& file, FileFormatter& formatter, SpellingSource& spellings) {
    ReadSource(file);
    if (!file.Error.empty()) return;
    try {
        formatter.Format(LineListView(file.Lines), spellings, file.Outcome);
    } catch (const std::bad_alloc&) {
        file.Error = "Out of memory";
    }
}

}  // namespace

void BatchFormatter::FormatAll(const std::vector<std::string>& paths, const Deliver& deliver) {
    if (jobs_ > 1 && paths.size() > 1) {
        FormatInParallel(paths, deliver);
        return;
    }
    // One file's lists, refilled for each file.
    FileFormatter formatter(options_, singlePass_);
    FileWork file;
    for (const std::string& path : paths) {
        file.Path = path;
        FormatOne(file, formatter, dictionary_);
        if (progress_) progress_(path);
        deliver(file);
    }
}

// Workers format the files, each against the dictionary as it was when the
// call began, keeping their own additions apart. This thread takes the
// files in order, merges their additions, and re-spells what a file added
// in another spelling than a file before it. So every file gets the
// spellings a run in order gives it, and the workers share nothing to lock.
void BatchFormatter::FormatInParallel(const std::vector<std::string>& paths, const Deliver& deliver) {
    const std::size_t count = paths.size();
    const std::size_t window = std::size_t{jobs_} * 32;  // files formatted ahead of delivery
    std::vector<Slot> slots(count);
    std::mutex progressLock;
    std::condition_variable fileDone;    // the file this thread waits for is done
    std::condition_variable windowOpen;  // a worker may take another file
    std::size_t nextToFormat = 0;
    std::size_t delivered = 0;
    std::size_t awaited = 0;
    unsigned idleWorkers = 0;

    auto worker = [&] {
        FileFormatter formatter(options_, singlePass_);
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(progressLock);
                ++idleWorkers;
                windowOpen.wait(lock, [&] { return nextToFormat >= count || nextToFormat < delivered + window; });
                --idleWorkers;
                if (nextToFormat >= count) return;
                index = nextToFormat++;
            }
            // Files delivered long ago are freed here rather than on the
            // thread that delivers, which every file waits for.
            if (index >= window) slots[index - window].File = FileWork{};
            Slot& slot = slots[index];
            slot.File.Path = paths[index];
            slot.Spellings = std::make_unique<FileSpellings>(dictionary_);
            FormatOne(slot.File, formatter, *slot.Spellings);
            if (progress_) progress_(slot.File.Path);
            bool wanted;
            {
                std::lock_guard lock(progressLock);
                slot.Done = true;
                wanted = index == awaited;
            }
            if (wanted) fileDone.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs_; ++t) threads.emplace_back(worker);

    IdentifierDictionary added;
    for (std::size_t index = 0; index < count; ++index) {
        {
            std::unique_lock lock(progressLock);
            awaited = index;
            fileDone.wait(lock, [&] { return slots[index].Done; });
        }
        Slot& slot = slots[index];
        MergeSpellings(slot, added);
        slot.Spellings.reset();
        deliver(slot.File);
        bool someoneWaits;
        {
            std::lock_guard lock(progressLock);
            delivered = index + 1;
            someoneWaits = idleWorkers > 0;
        }
        if (someoneWaits) windowOpen.notify_one();
    }
    {
        std::lock_guard lock(progressLock);
        delivered = count;
    }
    windowOpen.notify_all();
    for (auto& thread : threads) thread.join();
    for (const std::string& word : added.InsertionOrder()) dictionary_.Add(word);
}

}  // namespace zandrel::cli
