#include "cli/lsp_work_queue.h"

#include <algorithm>

namespace zandrel::cli {

DocumentWorkQueue::DocumentWorkQueue() : thread_([this] { Work(); }) {}

DocumentWorkQueue::~DocumentWorkQueue() { Stop(); }

void DocumentWorkQueue::Add(const std::string& document, Job job, bool superseding) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        std::deque<Entry>& jobs = pending_[document];
        if (jobs.empty()) turns_.push_back(document);
        if (!superseding) std::erase_if(jobs, [](const Entry& entry) { return entry.Superseding; });
        if (superseding && !jobs.empty() && jobs.back().Superseding) jobs.back().Run = std::move(job);
        else jobs.push_back({std::move(job), superseding});
    }
    wake_.notify_one();
}

void DocumentWorkQueue::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (turns_.empty() && !busy_); });
}

void DocumentWorkQueue::Stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        pending_.clear();
        turns_.clear();
    }
    wake_.notify_one();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

DocumentWorkQueue::Job DocumentWorkQueue::TakeNext() {
    auto next = turns_.begin();
    for (auto turn = turns_.begin(); turn != turns_.end(); ++turn)
        if (lastServed_[*turn] < lastServed_[*next]) next = turn;
    const std::string document = std::move(*next);
    turns_.erase(next);
    lastServed_[document] = ++served_;
    std::deque<Entry>& jobs = pending_[document];
    Job job = std::move(jobs.front().Run);
    jobs.pop_front();
    if (jobs.empty()) pending_.erase(document);
    else turns_.push_back(document);
    return job;
}

void DocumentWorkQueue::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
        if (stopping_) return;
        Job job = TakeNext();
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job answers its own failures; nothing it throws may end the server.
        }
        lock.lock();
        busy_ = false;
        if (turns_.empty()) idle_.notify_all();
    }
}

}  // namespace zandrel::cli
