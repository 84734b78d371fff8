#include "workspace/warnings_log.h"

namespace zandrel {

bool AppendRunWarnings(TStringList& log, const std::string& path, const TStringList& runWarnings) {
    if (runWarnings.Count() == 0) return false;
    log.Add(WarningsBlockSeparator);
    log.Add(path);
    log.Add("");
    for (const std::string_view warning : runWarnings) log.Add(warning);
    return true;
}

}  // namespace zandrel
