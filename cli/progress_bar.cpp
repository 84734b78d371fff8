#include "cli/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zandrel::cli {
namespace {

constexpr std::chrono::milliseconds kRedrawInterval{100};
constexpr std::size_t kBarWidth = 20;
constexpr std::size_t kDefaultColumns = 80;

std::size_t TerminalColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kDefaultColumns;
}

std::string Bar(std::size_t done, std::size_t total) {
    const std::size_t filled = total == 0 ? kBarWidth : std::min(kBarWidth, done * kBarWidth / total);
    return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "]";
}

std::string Count(std::size_t done, std::size_t total) {
    const std::string all = std::to_string(total);
    std::string now = std::to_string(done);
    if (now.size() < all.size()) now.insert(0, all.size() - now.size(), ' ');
    return now + "/" + all;
}

// The path's tail, which names the file, in at most room bytes. Control bytes
// would break the line, and the cut skips UTF-8 continuation bytes so as not
// to leave half a character.
std::string FittedPath(const std::string& path, std::size_t room) {
    std::string shown = path;
    if (shown.size() > room) {
        const std::string ellipsis = room >= 3 ? "..." : "";
        std::size_t cut = shown.size() - (room - ellipsis.size());
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
        shown = ellipsis + shown.substr(cut);
    }
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

}  // namespace

ProgressBar::ProgressBar(std::size_t total, bool enabled)
    : total_(total), enabled_(enabled), lastDraw_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() { Finish(); }

bool ProgressBar::StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void ProgressBar::Advance(const std::string& currentPath) {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
    if (!enabled_) return;
    // The first draw also waits an interval, so a quick run shows no bar.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDraw_ < kRedrawInterval) return;
    lastDraw_ = now;
    Draw(currentPath);
}

void ProgressBar::Finish() {
    Clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = false;
}

void ProgressBar::Clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (enabled_ && drawnWidth_ > 0) Write("\r" + std::string(drawnWidth_, ' ') + "\r");
    drawnWidth_ = 0;
}

void ProgressBar::Draw(const std::string& path) {
    // One column short of the width, or the terminal may wrap the line.
    const std::size_t width = TerminalColumns() - 1;
    std::string line = Bar(done_, total_) + "  " + Count(done_, total_);
    if (line.size() + 2 < width) line += "  " + FittedPath(path, width - line.size() - 2);
    line.resize(std::min(line.size(), width));
    // Blanks over what is left of a longer line drawn before.
    line.resize(std::max(line.size(), std::min(drawnWidth_, width)), ' ');
    Write("\r" + line);
    drawnWidth_ = line.size();
}

void ProgressBar::Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace zandrel::cli
