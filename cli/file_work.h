// One file of a zandrel-fmt call: read, split into lines and formatted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_formatter.h"
#include "platform/file_io.h"

namespace zandrel::cli {

// A formatted file's result as delivery takes it: whether it differs from
// the source's text, and its bytes where they do.
struct FileResult {
    bool Made = false;
    bool Changed = false;
    std::string Text;  // with its line ends; empty where it is the source's text
};

// Neither copied nor moved: Lines are views into Text.
struct FileWork {
    FileWork() = default;
    FileWork(const FileWork&) = delete;
    FileWork& operator=(const FileWork&) = delete;

    std::string Path;                    // "-" for standard input
    std::string Text;                    // the file as read
    std::vector<std::string_view> Lines;  // of Text
    std::string Error;                   // why the file could not be read or formatted
    // The file as it stood before it was read: it is replaced only if it
    // still stands so.
    std::optional<FileIdentity> Identity;
    FormatOutcome Outcome;
    FileResult Result;
};

// Reads a source file (or standard input for "-") into file.Text and
// file.Lines with the line store's rules; sets file.Error when it cannot.
// The lists of a FileWork used before are refilled.
void ReadSource(FileWork& file);

// Reads file.Path and formats it with formatter against spellings; sets
// file.Error when that fails.
void ReadAndFormat(FileWork& file, FileFormatter& formatter, SpellingSource& spellings);
// The same for a file read already.
void FormatRead(FileWork& file, FileFormatter& formatter, SpellingSource& spellings);

// Makes file.Result from the outcome, with the line ends eol asks for, once
// the result has passed its check; its bytes only where delivery in mode
// writes them.
void MakeResult(FileWork& file, EolMode eol, OutputMode mode);
// The result's bytes, once made.
std::string_view ResultText(const FileWork& file);
// Lets go of all that delivery in mode does not read: a result waiting for
// its turn holds one text, or none for a check.
void KeepOnlyWhatDeliveryReads(FileWork& file, OutputMode mode);
// The bytes of text the file holds.
std::size_t HeldBytes(const FileWork& file);

}  // namespace zandrel::cli
