#include "cli/file_work.h"

#include <exception>
#include <mutex>
#include <new>

#include "cli/line_ends.h"
#include "cli/line_list_view.h"
#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "textview/text_encoding.h"

namespace zandrel::cli {

namespace {

// Whether lines, each followed by end, and then after, make text.
bool MakeText(const TStringList& lines, std::string_view end, std::string_view after, std::string_view text) {
    std::size_t at = 0;
    for (const std::string_view line : lines) {
        if (text.substr(at, line.size()) != line || text.substr(at + line.size(), end.size()) != end) return false;
        at += line.size() + end.size();
    }
    return text.substr(at) == after;
}

template <typename T>
void Release(T& held) {
    T().swap(held);
}

// Standard input can be read only once: every reading of "-" in a call
// (the first pass of a parallel run, then its formatting) takes that text.
const std::string& StandardInputText() {
    static std::once_flag once;
    static std::string text;
    std::call_once(once, [] { text = ReadStandardInput(); });
    return text;
}

// Whether delivery in mode writes a result's bytes: a check or a diff reads
// only whether it changed, and its lines.
bool WritesResult(OutputMode mode) { return mode != OutputMode::Check && mode != OutputMode::Diff; }

}  // namespace

void ReadSource(FileWork& file) {
    file.Error.clear();
    file.Result = FileResult();
    // No view of the last file's text may outlive it.
    file.Lines.clear();
    try {
        if (file.Path == "-") {
            file.Identity.reset();
            file.Text = StandardInputText();
        } else {
            // Looked at before the read: a change in between then shows as one.
            file.Identity = IdentityOf(file.Path);
            ReadFileInto(file.Path, file.Text);
        }
        RefuseWideText(file.Text, file.Path);
        SplitSourceLines(file.Text, file.Lines);
    } catch (const Exception& error) {
        file.Error = error.Message();
    } catch (const std::bad_alloc&) {
        file.Error = "Out of memory";
    }
}

void ReadAndFormat(FileWork& file, FileFormatter& formatter, SpellingSource& spellings) {
    ReadSource(file);
    FormatRead(file, formatter, spellings);
}

void FormatRead(FileWork& file, FileFormatter& formatter, SpellingSource& spellings) {
    if (!file.Error.empty()) return;
    try {
        // A result takes about as many bytes as its source, a little more
        // where it is indented further: room made at once spares a list
        // reused from a shorter file the copies of growing step by step, and
        // a long file's list the room of doubling. The first run writes into
        // the formatter's list; the outcome's takes a later run's result
        // only where it differs from the first, which is rare, so it gets
        // no room ahead. The last file's result goes first.
        file.Outcome.Output.Clear();
        const std::size_t bytes = file.Text.size() + file.Text.size() / 8;
        formatter.Reserve(bytes, file.Lines.size());
        formatter.Format(LineListView(file.Lines), spellings, file.Outcome);
    } catch (const std::bad_alloc&) {
        file.Error = "Out of memory";
    } catch (const std::exception& error) {
        // A fault of the formatter's own stops this file only: the others
        // are still done, and this one keeps its text.
        file.Error = std::string("internal error: ") + error.what() + "; it was not formatted";
    }
}

void MakeResult(FileWork& file, EolMode eol, OutputMode mode) {
    if (file.Result.Made || !file.Error.empty() || !file.Outcome.Verification.Same) return;
    file.Result.Made = true;
    const LineEnd end = ChooseLineEnd(eol, file.Text);
    const std::string_view after = TextAfterEnd(file.Text);
    file.Result.Changed = !MakeText(file.Outcome.Output, end, after, file.Text);
    if (!file.Result.Changed || !WritesResult(mode)) return;
    file.Result.Text = JoinLines(file.Outcome.Output, end);
    file.Result.Text += after;
}

std::string_view ResultText(const FileWork& file) { return file.Result.Changed ? file.Result.Text : file.Text; }

void KeepOnlyWhatDeliveryReads(FileWork& file, OutputMode mode) {
    const bool written = WritesResult(mode);
    const bool diffed = mode == OutputMode::Diff && file.Result.Changed;
    if (!diffed) {
        Release(file.Lines);
        file.Outcome.Output = TStringList();
    }
    // A result that is its source's text is written from the source's.
    if (!diffed && !(written && file.Result.Made && !file.Result.Changed)) Release(file.Text);
    if (!written) Release(file.Result.Text);
}

std::size_t HeldBytes(const FileWork& file) {
    return file.Text.capacity() + file.Result.Text.capacity() + file.Outcome.Output.TextBytes();
}

}  // namespace zandrel::cli
