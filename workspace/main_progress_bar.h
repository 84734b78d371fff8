// The main window's progress bar, chosen when compiling: the platform's bar
// in the 32-bit build, this program's box bar in the 16-bit build. Runs see
// the same two calls in both.
#pragma once

class QWidget;

#ifdef ZANDREL_16BIT
namespace zandrel {
class TProgressBar;
using TMainProgressBar = TProgressBar;
}  // namespace zandrel
#else
class QProgressBar;
namespace zandrel {
using TMainProgressBar = QProgressBar;
}  // namespace zandrel
#endif

namespace zandrel {

// The last position a run shows; the engine's 98 to 100 lie beyond it.
inline constexpr int ProgressMaximum = 97;

// ProgressBar1: a bar from 0 to ProgressMaximum at position 0, added to
// panel's layout, which it fills.
TMainProgressBar* CreateMainProgressBar(QWidget* panel);
// Moves the bar to a run's percent.
void ShowProgress(TMainProgressBar& bar, int percent);

}  // namespace zandrel
