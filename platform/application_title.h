// The application's title: the main window's caption and the caption of
// every error box.
#pragma once

namespace zandrel {

inline constexpr char ApplicationTitle[] = "Zandrel";

}  // namespace zandrel
