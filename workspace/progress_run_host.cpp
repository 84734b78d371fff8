#include "workspace/progress_run_host.h"

#include <algorithm>

#include <QCoreApplication>
#include <QProgressBar>

#include "platform/busy_cursor.h"

namespace zandrel {

void TProgressRunHost::ReportProgress(int percent) {
    // The bar ends short of 100, so it shows full over the last percent of
    // a run; Qt ignores values outside the range instead of clamping them.
    bar_->setValue(std::clamp(percent, bar_->minimum(), bar_->maximum()));
    QCoreApplication::processEvents();
}

void TProgressRunHost::SetBusyCursor(bool busy) {
    zandrel::SetBusyCursor(busy);
}

}  // namespace zandrel
