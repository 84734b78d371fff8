// The one-line progress display zandrel-fmt keeps on standard error while it
// formats many files: a bar, the count and the file at hand.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

namespace zandrel::cli {

class ProgressBar {
public:
    // A disabled bar writes nothing; the caller decides (a terminal, more
    // than one file, not asked to be quiet).
    ProgressBar(std::size_t total, bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Counts one more file done and shows currentPath; safe from any thread.
    void Advance(const std::string& currentPath);

    // Clears the line; nothing is drawn after it.
    void Finish();
    // Clears the line so that a message can be printed; the next Advance
    // draws the bar again.
    void Clear();

    static bool StandardErrorIsTerminal();

private:
    void Draw(const std::string& path);
    void Write(const std::string& text);

    std::mutex mutex_;
    const std::size_t total_;
    std::size_t done_ = 0;
    bool enabled_;
    std::size_t drawnWidth_ = 0;
    std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace zandrel::cli
