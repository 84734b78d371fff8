#include "settings/words_window.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>

#include "engine/identifier_dictionary.h"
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

}  // namespace

TformWords::TformWords(const IdentifierDictionary& dictionary, std::string dictionaryPath, ErrorBox& errors,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      OKBtn(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this)),
      btnCancel(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this)),
      Panel1(new QFrame(this)),
      BigText1(new TBigText(Panel1)),
      dictionary_(dictionary),
      dictionaryPath_(std::move(dictionaryPath)),
      errors_(errors) {
    setObjectName(QStringLiteral("formWords"));
    setWindowTitle(QStringLiteral("Reserved and picked up identifiers"));
    setFixedSize(315, 207);
    setFont(FormFont(kFontHeight, true));
    SetHelpContext(this, kHelpContext);
    CentreAtFirstShowing(*this);

    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    OKBtn->setGeometry(72, 175, 75, 27);
    btnCancel->setGeometry(168, 175, 75, 27);
    SetBold(OKBtn, false);
    SetBold(btnCancel, false);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &TformWords::SaveIdentifiers);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(0, 0, 315, 169);
    BigText1->setObjectName(QStringLiteral("BigText1"));
    BigText1->setGeometry(2, 2, 311, 165);
    BigText1->SetFontFixed(kViewFontHeight);
    BigText1->SetForeColor(clBlack);
    BigText1->SetColor(clBtnFace);
    BigText1->SetBackColor(clBtnFace);
    BigText1->SetScrollBars(TScrollStyle::ssVertical);
    BigText1->SetMaxLines(kMaxLines);
    KeepHelpKey(BigText1);  // F1 pages down in the view, as in document windows
}

void TformWords::ShowIdentifiers() {
    BigText1->Clear();
    for (const std::string& entry : dictionary_) BigText1->AddLine(entry, false);
    BigText1->AddLine("", true);
    // Each showing starts on Save, so that Enter saves whatever was pressed last time.
    OKBtn->setFocus();
    open();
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
