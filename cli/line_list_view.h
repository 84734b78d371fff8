// The command line reads its files' lines and its runs' results as line
// sources without a copy.
#pragma once

#include "platform/line_list_view.h"

namespace zandrel::cli {
using zandrel::LineListView;
}  // namespace zandrel::cli
