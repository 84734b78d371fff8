#include "cli/file_work.h"

#include <new>

#include "cli/line_list_view.h"
#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "textview/text_encoding.h"

namespace zandrel::cli {

void ReadSource(FileWork& file) {
    file.Error.clear();
    // No view of the last file's text may outlive it.
    file.Lines.clear();
    try {
        if (file.Path == "-") {
            file.Identity.reset();
            file.Text = ReadStandardInput();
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
        // The result takes about as many bytes as the source without its line
        // ends: room made at once spares a list reused from a shorter file
        // the copies of growing step by step. The last file's result goes
        // first, so that making room does not copy it.
        file.Outcome.Output.Clear();
        file.Outcome.Output.ReserveText(file.Text.size());
        formatter.Format(LineListView(file.Lines), spellings, file.Outcome);
    } catch (const std::bad_alloc&) {
        file.Error = "Out of memory";
    }
}

}  // namespace zandrel::cli
