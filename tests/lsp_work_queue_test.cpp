// The language server's work: a document waits for at most one job of each
// other document, and a newer look at a document replaces a refresh not begun.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "cli/lsp_work_queue.h"

namespace zandrel::testing {
namespace {

class Recorder {
public:
    cli::DocumentWorkQueue::Job Job(const std::string& name) {
        return [this, name] {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(name);
        };
    }
    std::vector<std::string> Done() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> done_;
};

TEST(LspWorkQueue, DocumentsTakeTurnsAndANewerRefreshReplacesAnOlderOne) {
    Recorder recorder;
    std::promise<void> release;
    std::promise<void> started;
    cli::DocumentWorkQueue queue;
    queue.Add("a", [&] {
        started.set_value();
        release.get_future().wait();
    });
    started.get_future().wait();  // the first job of "a" is under way
    queue.Add("a", recorder.Job("a2"));
    queue.Add("a", recorder.Job("a3"));
    queue.Add("b", recorder.Job("b1"));
    queue.Add("c", recorder.Job("c refresh 1"), true);
    queue.Add("c", recorder.Job("c refresh 2"), true);
    queue.Add("d", recorder.Job("d refresh"), true);
    queue.Add("d", recorder.Job("d formatted"));  // shows what the refresh would
    release.set_value();
    queue.WaitUntilIdle();
    EXPECT_EQ(recorder.Done(), (std::vector<std::string>{"b1", "c refresh 2", "d formatted", "a2", "a3"}));
}

TEST(LspWorkQueue, AJobThatThrowsEndsNothingButItself) {
    Recorder recorder;
    cli::DocumentWorkQueue queue;
    queue.Add("a", [] { throw std::runtime_error("fault"); });
    queue.Add("a", recorder.Job("after"));
    queue.WaitUntilIdle();
    EXPECT_EQ(recorder.Done(), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace zandrel::testing
