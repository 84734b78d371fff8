// What a run of the engine gets from the desktop program: the progress bar,
// pending events let through after every line, and the busy cursor.
#pragma once

#include "engine/normalizer.h"

class QProgressBar;

namespace zandrel {

class TProgressRunHost : public RunHost {
public:
    explicit TProgressRunHost(QProgressBar* bar) : bar_(bar) {}
    void ReportProgress(int percent) override;
    void SetBusyCursor(bool busy) override;

private:
    QProgressBar* bar_;
};

}  // namespace zandrel
