#include "engine/format_options.h"

namespace zandrel {

void SetDefaultOptions(TFormatOptions& options) {
    options = TFormatOptions{};
    // "begin", "const", "do", "else", "end", "except", "finally",
    // "implementation", "interface", "repeat", "then", "try", "type", "var".
    for (int id : {9, 12, 16, 18, 19, 20, 24, 30, 35, 55, 60, 62, 63, 67}) options.HyphenationWords.set(id);
}

TFormatOptions DefaultOptions() {
    TFormatOptions options;
    SetDefaultOptions(options);
    return options;
}

}  // namespace zandrel
