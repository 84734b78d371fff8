// The Code converting options dialog: the layout and the indentation step,
// the letter case of identifiers and reserved words, hyphenation and the
// keywords it breaks lines after, and the suppression of empty lines, on
// four pages.
#pragma once

#include "settings/options_dialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace zandrel {

class TRadioGroup;
class TSpinEdit;

class TformConvertOptions : public TOptionsDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 26;
    static constexpr int kMaxStep = 16;

    TformConvertOptions(HelpViewer& help, QWidget* parent = nullptr);

    QTabWidget* TabbedNotebook1;
    // "General"; item i of rgLayout is Layout i.
    QLabel* Label1;
    TSpinEdit* edtStep;
    TRadioGroup* rgLayout;
    QCheckBox* cbIndentBegin;
    // "Case-correcting"
    QCheckBox* cbCCIdentifiers;
    TRadioGroup* rgCCRW;
    // "Hyphenation"; item i of clbCOlist stands for HyphenationCandidates[i].
    QCheckBox* cbCO;
    QLabel* Label2;
    QListWidget* clbCOlist;
    // "Suppressing"
    QCheckBox* cbSuppressDouble;
    QCheckBox* cbSuppressInBody;

    void FillFrom(const TFormatOptions& options) override;
    void ReadInto(TFormatOptions& options) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // The begin choice belongs to the modern layout only.
    void rgLayoutClick();
};

}  // namespace zandrel
