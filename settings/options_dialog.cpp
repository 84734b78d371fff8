#include "settings/options_dialog.h"

#include <QPushButton>
#include <QStyle>

#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "platform/help_context.h"
#include "platform/help_viewer.h"
#include "settings/form_layout.h"
#include "settings/settings_file.h"

namespace zandrel {
namespace {

constexpr int kFontHeight = 11;
constexpr int kButtonLeft = 328;
constexpr int kButtonWidth = 77;
constexpr int kButtonHeight = 27;
constexpr int kButtonPitch = 32;

QPushButton* NewButton(const QString& text, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(glyph), text, parent);
    SetBold(button, true);
    return button;
}

}  // namespace

TOptionsDialog::TOptionsDialog(const QString& caption, QSize size, int helpContext, int buttonsTop,
                               HelpViewer& help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      OKBtn(NewButton(QStringLiteral("OK"), QStyle::SP_DialogOkButton, this)),
      CancelBtn(NewButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this)),
      HelpBtn(NewButton(QStringLiteral("&Help"), QStyle::SP_DialogHelpButton, this)),
      help_(help),
      helpContext_(helpContext) {
    setWindowTitle(caption);
    setFixedSize(size);
    setFont(FormFont(kFontHeight));
    SetHelpContext(this, helpContext);
    CentreAtFirstShowing(*this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    QPushButton* buttons[] = {OKBtn, CancelBtn, HelpBtn};
    for (int row = 0; row < 3; ++row) {
        buttons[row]->setGeometry(kButtonLeft, buttonsTop + row * kButtonPitch, kButtonWidth, kButtonHeight);
    }
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TOptionsDialog::HelpBtnClick);
}

void TOptionsDialog::Execute(TFormatOptions& options, std::string settingsFile, ErrorBox& errors,
                             std::function<void()> saved) {
    setAttribute(Qt::WA_DeleteOnClose);
    FillFrom(options);
    connect(this, &QDialog::accepted, this,
            [this, &options, settingsFile = std::move(settingsFile), &errors, saved = std::move(saved)] {
                ReadInto(options);
                try {
                    SaveSettings(settingsFile, options);
                } catch (const Exception& error) {
                    errors.ShowException(error);
                    return;
                }
                if (saved) saved();
            });
    // Modal to the main window only, so that the help window stays usable.
    open();
}

void TOptionsDialog::HelpBtnClick() {
    help_.ShowContext(helpContext_);
}

}  // namespace zandrel
