// What a run of the engine gets from the desktop program: the progress bar,
// pending events let through while it works, and the busy cursor.
#pragma once

#include <QElapsedTimer>

#include "engine/normalizer.h"
#include "workspace/main_progress_bar.h"

namespace zandrel {

class TProgressRunHost : public RunHost {
public:
    explicit TProgressRunHost(TMainProgressBar* bar) : bar_(bar) {}
    // Moves the bar on every report; lets events through on the first report
    // of a run and then a few times per frame.
    void ReportProgress(int percent) override;
    void SetBusyCursor(bool busy) override;

private:
    TMainProgressBar* bar_;
    QElapsedTimer sinceEvents_;
};

}  // namespace zandrel
