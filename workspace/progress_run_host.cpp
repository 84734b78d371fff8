#include "workspace/progress_run_host.h"

#include <QCoreApplication>

#include "platform/busy_cursor.h"

namespace zandrel {
namespace {

// Letting events through costs far more than formatting a line; every 4 ms
// is a few times per frame, which keeps the window responsive.
constexpr qint64 kEventIntervalNs = 4'000'000;

}  // namespace

void TProgressRunHost::ReportProgress(int percent) {
    ShowProgress(*bar_, percent);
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
