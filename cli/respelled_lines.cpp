#include "cli/respelled_lines.h"

namespace zandrel::cli {

void RespellLines(TStringList& lines, const std::vector<Respelling>& respellings) {
    for (const Respelling& respelling : respellings)
        lines.Overwrite(respelling.Line, respelling.Column, respelling.Spelling);
}

}  // namespace zandrel::cli
