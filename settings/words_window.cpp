#include "settings/words_window.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/identifier_dictionary.h"
#include "platform/ascii_case.h"
#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "platform/help_context.h"
#include "settings/form_layout.h"
#include "settings/user_files.h"
#include "settings/words_file.h"
#include "textview/big_text.h"

namespace zandrel {
namespace {

constexpr int kFontHeight = 11;
constexpr int kViewFontHeight = 13;
constexpr std::uint16_t kMaxLines = 32000;
constexpr QSize kButtonSize{75, 27};
// Taller than the classic 315 by 207, so that a list shows at first sight.
constexpr QSize kFirstSize{340, 420};
constexpr QSize kSmallestSize{260, 200};

}  // namespace

bool MatchesFilter(std::string_view entry, std::string_view filter) {
    if (filter.empty()) return true;
    const auto found = std::search(entry.begin(), entry.end(), filter.begin(), filter.end(),
                                   [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    return found != entry.end();
}

TformWords::TformWords(const IdentifierDictionary& dictionary, std::string dictionaryPath, ErrorBox& errors,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      edtFilter(new QLineEdit(this)),
      OKBtn(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this)),
      btnCancel(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this)),
      Panel1(new QFrame(this)),
      BigText1(new TBigText(Panel1)),
      dictionary_(dictionary),
      dictionaryPath_(std::move(dictionaryPath)),
      errors_(errors) {
    setObjectName(QStringLiteral("formWords"));
    setWindowTitle(QStringLiteral("Reserved and picked up identifiers"));
    setFont(FormFont(kFontHeight, true));
    SetHelpContext(this, kHelpContext);
    setSizeGripEnabled(true);

    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(QStringLiteral("Filter: show the identifiers that contain..."));
    edtFilter->setClearButtonEnabled(true);
    SetBold(edtFilter, false);
    edtFilter->installEventFilter(this);
    connect(edtFilter, &QLineEdit::textChanged, this, &TformWords::ShowEntries);

    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {OKBtn, btnCancel}) {
        button->setFixedSize(kButtonSize);
        SetBold(button, false);
    }
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &TformWords::SaveIdentifiers);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BigText1->setObjectName(QStringLiteral("BigText1"));
    BigText1->SetFontFixed(kViewFontHeight);
    BigText1->SetForeColor(clBlack);
    BigText1->SetColor(clBtnFace);
    BigText1->SetBackColor(clBtnFace);
    BigText1->SetScrollBars(TScrollStyle::ssVertical);
    BigText1->SetMaxLines(kMaxLines);
    KeepHelpKey(BigText1);  // F1 pages down in the view, as in document windows

    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(BigText1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addSpacing(21);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 5);
    layout->setSpacing(6);
    layout->addWidget(edtFilter);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
    setMinimumSize(kSmallestSize);
    resize(kFirstSize);
    CentreAtFirstShowing(*this);
}

void TformWords::ShowIdentifiers() {
    edtFilter->clear();
    ShowEntries();
    // Each showing starts on Save, so that Enter saves whatever was pressed last time.
    OKBtn->setFocus();
    open();
}

void TformWords::ShowEntries() {
    const std::string filter = edtFilter->text().toLatin1().toStdString();
    BigText1->Clear();
    for (const std::string& entry : dictionary_) {
        if (MatchesFilter(entry, filter)) BigText1->AddLine(entry, false);
    }
    BigText1->AddLine("", true);
    BigText1->ScrollTo(0, 0);
}

// Enter in the filter field ends the typing, not the window: the list,
// filtered as typed, takes the keyboard.
bool TformWords::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BigText1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TformWords::SaveIdentifiers() {
    try {
        // The data directory may not be there before the first save.
        CreateDirectoriesOf(dictionaryPath_);
        SaveDictionary(dictionaryPath_, dictionary_);
    } catch (const Exception& error) {
        errors_.ShowException(error);
    }
}

}  // namespace zandrel
