// The line store's reading of a file over any bytes: lines end at CR, LF and
// CR LF, a Ctrl+Z ends the text, and nothing is lost or made up. A store
// with small blocks and a line limit, from the input's first bytes, keeps
// the newest lines in their order whatever it had to discard, and the lines
// shown with their tabs expanded keep every other character.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/exceptions.h"
#include "textview/line_store.h"

namespace {

using namespace zandrel;

// The reading rules, written out plainly.
std::vector<std::string> ExpectedLines(std::string_view text) {
    text = text.substr(0, text.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\t') kept += c;
    return kept;
}

void CheckTabsExpanded(const std::string& line) {
    const std::string shown = ExpandTabs(line);
    fuzz::Expect(shown.find('\t') == std::string::npos, "a tab is still shown as a tab");
    fuzz::Expect(WithoutBlanks(shown) == WithoutBlanks(line), "expanding tabs changed the other characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = ExpectedLines(text);

    TBigTextStore store;
    store.LoadFromText(text);
    fuzz::Expect(fuzz::LinesOf(store) == expected, "the store holds other lines than the file");
    for (const std::string& line : expected) CheckTabsExpanded(line);

    if (size < 3) return 0;
    TBigTextStore small(1 + data[0] % 24);
    small.SetMaxLines(data[1] % 64);
    small.SetPurgeLines(data[2] % 16);
    bool complete = true;
    try {
        small.LoadFromText(text);
    } catch (const ERangeError&) {
        complete = false;
    } catch (const EOutOfResources&) {
        complete = false;
    }
    const std::int32_t count = small.Count();
    fuzz::Expect(count >= 0, "the text and attribute lists came apart");
    fuzz::Expect(static_cast<std::size_t>(count) <= expected.size(), "the store holds more lines than it was given");
    const std::vector<std::string> held = fuzz::LinesOf(small);
    // Whatever was discarded or refused, the lines held are consecutive lines
    // of the file, in order.
    bool found = held.empty();
    for (std::size_t start = 0; !found && start + held.size() <= expected.size(); ++start)
        found = std::equal(held.begin(), held.end(), expected.begin() + static_cast<std::ptrdiff_t>(start));
    fuzz::Expect(found, "the lines held are not consecutive lines of the file");
    if (complete)
        fuzz::Expect(std::equal(held.rbegin(), held.rend(), expected.rbegin()),
                     "a load that succeeded does not end with the file's last line");
    for (std::int32_t i = 0; i < count; ++i) fuzz::Expect(small.GetAttributes(i) != nullptr, "a line has no record");
    return 0;
}
