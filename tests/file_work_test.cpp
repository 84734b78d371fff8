// A file zandrel-fmt could not format carries why, and leaves the files
// after it to be done.
#include "cli/file_work.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/format_options.h"
#include "engine/spelling_source.h"
#include "support/temp_dir.h"

namespace zandrel::cli {
namespace {

// Spellings that fail as a fault of the formatter's own would.
class FailingSpellings : public SpellingSource {
public:
    const std::string* Find(std::string_view, std::uint64_t) const override {
        throw std::out_of_range("word index 7 past the end");
    }
    const std::string& Add(std::string, std::uint64_t) override { throw std::out_of_range("never added"); }
};

TEST(FileWork, AFaultWhileFormattingStopsThatFileOnlyAndSaysSo) {
    testing::TempDir dir;
    FileWork file;
    file.Path = dir.Write("a.pas", "x:=1;\n");
    FileFormatter formatter(DefaultOptions(), false);
    FailingSpellings spellings;
    ReadAndFormat(file, formatter, spellings);
    EXPECT_EQ(file.Error, "internal error: word index 7 past the end; it was not formatted");
    EXPECT_EQ(file.Text, "x:=1;\n");
}

}  // namespace
}  // namespace zandrel::cli
