#include "workspace/progress_run_host.h"

#include <algorithm>

#include <QCoreApplication>
#include <QProgressBar>

#include "platform/busy_cursor.h"

namespace zandrel {
namespace {

// Letting events through costs far more than formatting a line; every 4 ms
// is a few times per frame, which keeps the window responsive.
constexpr qint64 kEventIntervalNs = 4'000'000;

}  // namespace

void TProgressRunHost::ReportProgress(int percent) {
    // The bar ends short of 100, so it shows full over the last percent of
    // a run; Qt ignores values outside the range instead of clamping them.
    bar_->setValue(std::clamp(percent, bar_->minimum(), bar_->maximum()));
    if (!sinceEvents_.isValid() || sinceEvents_.nsecsElapsed() >= kEventIntervalNs) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
}

void TProgressRunHost::SetBusyCursor(bool busy) {
    zandrel::SetBusyCursor(busy);
    // Each run lets events through at its first line, however short it is.
    if (busy) sinceEvents_.invalidate();
}

}  // namespace zandrel
