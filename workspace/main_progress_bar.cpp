#include "workspace/main_progress_bar.h"

#include <algorithm>

#include <QLayout>

#ifdef ZANDREL_16BIT
#include "workspace/box_progress_bar.h"
#else
#include <QProgressBar>
#endif

namespace zandrel {
namespace {

TMainProgressBar* Placed(TMainProgressBar* bar, QWidget* panel) {
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    panel->layout()->addWidget(bar);
    return bar;
}

}  // namespace

#ifdef ZANDREL_16BIT

TMainProgressBar* CreateMainProgressBar(QWidget* panel) {
    auto* bar = new TProgressBar(panel);
    // Aligned to its panel: the layout gives the size, the bar keeps it.
    bar->SetAligned(true);
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    bar->SetMin(0);
    bar->SetMax(ProgressMaximum);
    bar->SetPosition(0);
    return Placed(bar, panel);
}

// The box bar ignores a position beyond its range, so it stays where it was
// over the last percent of a run.
void ShowProgress(TMainProgressBar& bar, int percent) {
    bar.SetPosition(percent);
}

#else

TMainProgressBar* CreateMainProgressBar(QWidget* panel) {
    auto* bar = new QProgressBar(panel);
    bar->setRange(0, ProgressMaximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    return Placed(bar, panel);
}

// The platform's bar shows full over the last percent of a run; Qt ignores
// values outside the range instead of clamping them.
void ShowProgress(TMainProgressBar& bar, int percent) {
    bar.setValue(std::clamp(percent, bar.minimum(), bar.maximum()));
}

#endif

}  // namespace zandrel
