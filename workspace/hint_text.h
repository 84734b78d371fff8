// A hint is "short|long": the short part is a tool button's tooltip, the
// long part goes to the status line. A hint without a bar is both.
#pragma once

#include <string_view>

namespace zandrel {

inline std::string_view ShortHint(std::string_view hint) {
    return hint.substr(0, hint.find('|'));
}

inline std::string_view LongHint(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

}  // namespace zandrel
