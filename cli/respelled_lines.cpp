#include "cli/respelled_lines.h"

#include <algorithm>

namespace zandrel::cli {

void RespellLines(const TStringList& lines, std::vector<Respelling>& respellings, TStringList& respelled) {
    const auto byLine = [](const Respelling& a, const Respelling& b) { return a.Line < b.Line; };
    if (!std::is_sorted(respellings.begin(), respellings.end(), byLine))
        std::stable_sort(respellings.begin(), respellings.end(), byLine);
    respelled.Clear();
    respelled.Reserve(lines.size());
    std::string changed;
    auto next = respellings.begin();
    std::int32_t index = 0;
    for (const std::string_view line : lines) {
        while (next != respellings.end() && next->Line < index) ++next;  // a line before the first
        if (next == respellings.end() || next->Line != index) {
            respelled.Add(line);
        } else {
            changed.assign(line);
            for (; next != respellings.end() && next->Line == index; ++next)
                changed.replace(next->Column, next->Spelling.size(), next->Spelling);
            respelled.Add(changed);
        }
        ++index;
    }
}

}  // namespace zandrel::cli
