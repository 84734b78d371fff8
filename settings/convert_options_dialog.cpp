#include "settings/convert_options_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "engine/reserved_words.h"
#include "settings/form_layout.h"
#include "settings/radio_group.h"
#include "settings/spin_edit.h"

namespace zandrel {
namespace {

constexpr int kListItemHeight = 13;

template <typename Control>
Control* Named(Control* control, const char* name, const QRect& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

QWidget* AddPage(QTabWidget* notebook, const QString& title) {
    auto* page = new QWidget;
    notebook->addTab(page, title);
    return page;
}

}  // namespace

TformConvertOptions::TformConvertOptions(HelpViewer& help, QWidget* parent)
    : TOptionsDialog(QStringLiteral("Code converting options"), QSize(418, 180), kHelpContext, 52, help, parent),
      TabbedNotebook1(new QTabWidget(this)) {
    setObjectName(QStringLiteral("formConvertOptions"));
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setGeometry(0, 0, 418, 180);
    TabbedNotebook1->setUsesScrollButtons(false);

    QWidget* general = AddPage(TabbedNotebook1, QStringLiteral("General"));
    Label1 = Named(new QLabel(QStringLiteral("Indent step"), general), "Label1", {9, 17, 53, 13});
    edtStep = Named(new TSpinEdit(general), "edtStep", {69, 13, 44, 22});
    edtStep->setRange(0, kMaxStep);
    rgLayout = Named(new TRadioGroup(QStringLiteral("Layout"),
                                     {QStringLiteral("Classic"), QStringLiteral("Modern")}, general),
                     "rgLayout", {8, 42, 305, 57});
    cbIndentBegin = Named(new QCheckBox(QStringLiteral("Indent begin one step from its statement"), general),
                          "cbIndentBegin", {8, 106, 305, 17});
    for (int item = 0; item < rgLayout->Count(); ++item)
        connect(rgLayout->Item(item), &QRadioButton::toggled, this, [this] { rgLayoutClick(); });

    QWidget* caseCorrecting = AddPage(TabbedNotebook1, QStringLiteral("Case-correcting"));
    cbCCIdentifiers = Named(new QCheckBox(QStringLiteral("Correct case of identifiers"), caseCorrecting),
                            "cbCCIdentifiers", {8, 11, 297, 17});
    // Item i is WordsCorrecting i.
    rgCCRW = Named(new TRadioGroup(QStringLiteral("Reserved words case-correcting"),
                                   {QStringLiteral("None"), QStringLiteral("Correct to lowercase"),
                                    QStringLiteral("Correct to UPPERCASE"), QStringLiteral("Correct to Title Case")},
                                   caseCorrecting),
                   "rgCCRW", {8, 32, 305, 89});

    QWidget* hyphenation = AddPage(TabbedNotebook1, QStringLiteral("Hyphenation"));
    cbCO = Named(new QCheckBox(QStringLiteral("Enable hyphenation"), hyphenation), "cbCO", {8, 8, 305, 17});
    Label2 = Named(new QLabel(QStringLiteral("Each of the selected keywords will be last word in the line"), hyphenation),
                   "Label2", {8, 26, 271, 13});
    clbCOlist = Named(new QListWidget(hyphenation), "clbCOlist", {8, 43, 305, 97});
    SetBold(clbCOlist, true);
    clbCOlist->setUniformItemSizes(true);

    QWidget* suppressing = AddPage(TabbedNotebook1, QStringLiteral("Suppressing"));
    cbSuppressDouble = Named(new QCheckBox(QStringLiteral("Suppress double-empty lines in all text"), suppressing),
                             "cbSuppressDouble", {8, 16, 297, 17});
    cbSuppressInBody = Named(new QCheckBox(QStringLiteral("Suppress empty lines in procedure's body"), suppressing),
                             "cbSuppressInBody", {8, 40, 249, 17});

    // The buttons come first in the tab order but stand above the notebook.
    for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->raise();
    FormCreate();
    FitTextsToControls(*this);
}

void TformConvertOptions::FormCreate() {
    for (const std::uint8_t id : HyphenationCandidates) {
        auto* item = new QListWidgetItem(QString::fromLatin1(ReservedWords[id].data(),
                                                             static_cast<int>(ReservedWords[id].size())),
                                         clbCOlist);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, kListItemHeight));
    }
}

void TformConvertOptions::showEvent(QShowEvent* event) {
    FormShow();
    TOptionsDialog::showEvent(event);
}

void TformConvertOptions::FormShow() {
    TabbedNotebook1->setCurrentIndex(0);
}

void TformConvertOptions::rgLayoutClick() {
    cbIndentBegin->setEnabled(rgLayout->ItemIndex() == static_cast<int>(TLayout::Modern));
}

void TformConvertOptions::FillFrom(const TFormatOptions& options) {
    edtStep->setValue(std::clamp(options.Step, 0, kMaxStep));
    rgLayout->SetItemIndex(static_cast<int>(options.Layout));
    cbIndentBegin->setChecked(options.IndentBegin);
    rgLayoutClick();
    cbCCIdentifiers->setChecked(options.CorrectIdentifiers);
    rgCCRW->SetItemIndex(std::min<int>(options.WordsCorrecting, rgCCRW->Count() - 1));
    cbCO->setChecked(options.Hyphenation);
    for (int index = 0; index < clbCOlist->count(); ++index) {
        const bool chosen = options.HyphenationWords.test(HyphenationCandidates[static_cast<std::size_t>(index)]);
        clbCOlist->item(index)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    cbSuppressDouble->setChecked(options.SuppressDouble);
    cbSuppressInBody->setChecked(options.SuppressInBody);
}

void TformConvertOptions::ReadInto(TFormatOptions& options) const {
    options.Step = edtStep->TextValue();
    options.Layout = rgLayout->ItemIndex() == static_cast<int>(TLayout::Modern) ? TLayout::Modern : TLayout::Classic;
    options.IndentBegin = cbIndentBegin->isChecked();
    options.CorrectIdentifiers = cbCCIdentifiers->isChecked();
    options.WordsCorrecting = static_cast<std::uint8_t>(std::max(0, rgCCRW->ItemIndex()));
    options.Hyphenation = cbCO->isChecked();
    options.HyphenationWords.reset();
    for (int index = 0; index < clbCOlist->count(); ++index) {
        if (clbCOlist->item(index)->checkState() == Qt::Checked) {
            options.HyphenationWords.set(HyphenationCandidates[static_cast<std::size_t>(index)]);
        }
    }
    options.SuppressDouble = cbSuppressDouble->isChecked();
    options.SuppressInBody = cbSuppressInBody->isChecked();
}

}  // namespace zandrel
