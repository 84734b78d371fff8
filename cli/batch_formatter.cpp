#include "cli/batch_formatter.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "textview/line_store.h"

namespace zandrel::cli {
namespace {

// The session's dictionary as one file of a parallel run sees it: what the
// files merged so far added (all of them before this one), and below that
// the file's own additions, kept in the order it made them.
class FileSpellings : public SpellingSource {
public:
    FileSpellings(const IdentifierDictionary& shared, std::shared_mutex& sharedLock)
        : shared_(shared), sharedLock_(sharedLock) {}

    const std::string* Find(std::string_view word) const override {
        {
            std::shared_lock lock(sharedLock_);
            if (const std::string* entry = shared_.Find(word)) return entry;
        }
        return own_.Find(word);
    }
    const std::string& Add(std::string word) override {
        const std::string& entry = own_.Add(std::move(word));
        additions_.push_back(&entry);
        return entry;
    }
    const std::vector<const std::string*>& Additions() const { return additions_; }

private:
    const IdentifierDictionary& shared_;
    std::shared_mutex& sharedLock_;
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
// added in a spelling other than the one a file before it added meanwhile.
// Letter case steers nothing else in a run, so the result is the one the
// file would have had with the earlier file's entry in the dictionary.
void Respell(FileWork& file, const std::string& added, const std::string& entry) {
    FormatOutcome& outcome = file.Outcome;
    for (const SpellingUse& use : outcome.Spellings) {
        if (use.Spelling == &added) outcome.Output[static_cast<std::size_t>(use.Line)].replace(use.Column, entry.size(), entry);
    }
    for (std::string& unit : outcome.UsedUnits)
        if (unit == added) unit = entry;
}

// Merges the file's additions into the shared dictionary, this thread being
// the only one that writes it.
void MergeSpellings(Slot& slot, IdentifierDictionary& dictionary, std::shared_mutex& dictionaryLock) {
    std::vector<const std::string*> added;
    bool respelled = false;
    for (const std::string* word : slot.Spellings->Additions()) {
        const std::string* entry = dictionary.Find(*word);
        if (entry == nullptr) {
            added.push_back(word);
        } else if (*entry != *word && slot.File.Error.empty()) {
            Respell(slot.File, *word, *entry);
            respelled = true;
        }
    }
    if (respelled) {
        FormatOutcome& outcome = slot.File.Outcome;
        outcome.Verification = VerifyResult(VectorLineSource(slot.File.Lines), outcome.Output);
    }
    std::unique_lock lock(dictionaryLock);
    for (const std::string* word : added) dictionary.Add(*word);
}

}  // namespace

void ReadSource(FileWork& file) {
    try {
        file.Text = file.Path == "-" ? ReadStandardInput() : ReadWholeFile(file.Path);
        TBigTextStore store;
        store.LoadFromText(file.Text);
        file.Lines.reserve(static_cast<std::size_t>(store.Count()));
        for (std::int32_t i = 0; i < store.Count(); ++i) file.Lines.push_back(store.GetLine(i));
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

void BatchFormatter::FormatOne(FileWork& file, SpellingSource& spellings) const {
    if (file.Lines.empty() && file.Text.empty() && file.Error.empty()) ReadSource(file);
    if (!file.Error.empty()) return;
    try {
        file.Outcome = FormatSource(file.Lines, options_, spellings, singlePass_);
    } catch (const std::bad_alloc&) {
        file.Error = "Out of memory";
    }
}

void BatchFormatter::FormatAll(const std::vector<std::string>& paths, const Deliver& deliver) {
    if (jobs_ > 1 && paths.size() > 1) {
        FormatInParallel(paths, deliver);
        return;
    }
    for (const std::string& path : paths) {
        FileWork file{path, {}, {}, {}, {}};
        FormatOne(file, dictionary_);
        if (progress_) progress_(path);
        deliver(file);
    }
}

// Workers take the files in order and format each against the dictionary as
// merged so far, keeping its own additions apart. This thread merges the
// files in order, re-spelling what a file added in another spelling than a
// file before it that ran at the same time. So every file gets the
// spellings a run in order gives it.
void BatchFormatter::FormatInParallel(const std::vector<std::string>& paths, const Deliver& deliver) {
    const std::size_t count = paths.size();
    const std::size_t window = std::size_t{jobs_} * 4;  // files read ahead of the merge
    std::vector<Slot> slots(count);
    std::shared_mutex dictionaryLock;
    std::mutex progressLock;
    std::condition_variable changed;
    std::size_t nextToFormat = 0;
    std::size_t merged = 0;

    auto worker = [&] {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(progressLock);
                changed.wait(lock, [&] { return nextToFormat >= count || nextToFormat < merged + window; });
                if (nextToFormat >= count) return;
                index = nextToFormat++;
            }
            Slot& slot = slots[index];
            slot.File.Path = paths[index];
            slot.Spellings = std::make_unique<FileSpellings>(dictionary_, dictionaryLock);
            FormatOne(slot.File, *slot.Spellings);
            if (progress_) progress_(slot.File.Path);
            {
                std::lock_guard lock(progressLock);
                slot.Done = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs_; ++t) threads.emplace_back(worker);

    for (std::size_t index = 0; index < count; ++index) {
        {
            std::unique_lock lock(progressLock);
            changed.wait(lock, [&] { return slots[index].Done; });
        }
        Slot& slot = slots[index];
        MergeSpellings(slot, dictionary_, dictionaryLock);
        slot.Spellings.reset();
        deliver(slot.File);
        slot.File = FileWork{};
        {
            std::lock_guard lock(progressLock);
            merged = index + 1;
        }
        changed.notify_all();
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace zandrel::cli
