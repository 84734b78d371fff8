// The language server's formatting work, done on a thread of its own one job
// at a time while requests keep being read. The document served longest ago
// goes next, so a job waits for at most one job of each other document.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace zandrel::cli {

class DocumentWorkQueue {
public:
    using Job = std::function<void()>;

    DocumentWorkQueue();
    // Stops as Stop does.
    ~DocumentWorkQueue();
    DocumentWorkQueue(const DocumentWorkQueue&) = delete;
    DocumentWorkQueue& operator=(const DocumentWorkQueue&) = delete;

    // Queues job for document. A job that only refreshes what the editor
    // shows (superseding) takes the place of such a job of the document not
    // yet started; any other job, which shows the same when it is done,
    // takes the place of them all.
    void Add(const std::string& document, Job job, bool superseding = false);
    // Returns once every job queued so far is done.
    void WaitUntilIdle();
    // Ends the thread after the job under way; the jobs still queued are dropped.
    void Stop();

private:
    struct Entry {
        Job Run;
        bool Superseding;
    };

    void Work();
    // The next job in turn; the lock is held.
    Job TakeNext();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::unordered_map<std::string, std::deque<Entry>> pending_;
    std::deque<std::string> turns_;  // documents with jobs, in the order they came
    std::unordered_map<std::string, std::uint64_t> lastServed_;  // by the number of the job last done
    std::uint64_t served_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace zandrel::cli
