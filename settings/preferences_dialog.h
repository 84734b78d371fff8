// The Preferences dialog: whether results are saved at once, whether input
// windows close after their run, and whether results replace their inputs.
#pragma once

#include "settings/options_dialog.h"

class QCheckBox;

namespace zandrel {

class TRadioGroup;

class TformPreferences : public TOptionsDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 25;
    // Items of rgReplace.
    static constexpr int kReplaceItem = 0;
    static constexpr int kNewFileItem = 1;

    TformPreferences(HelpViewer& help, QWidget* parent = nullptr);

    QCheckBox* cbAutosave;
    TRadioGroup* rgReplace;
    QCheckBox* cbAutoClose;

    void FillFrom(const TFormatOptions& options) override;
    void ReadInto(TFormatOptions& options) const override;
};

}  // namespace zandrel
