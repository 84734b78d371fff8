#include "workspace/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/application_title.h"
#include "platform/build_profile.h"
#include "platform/help_context.h"
#include "settings/form_layout.h"
#include "workspace/program_icon.h"

namespace zandrel {
namespace {

constexpr int kHelpContext = 24;

// The two builds look alike; the box tells them apart.
QString VersionText() {
    return profile::kIs16Bit ? QStringLiteral("Version 2.0, 16-bit build") : QStringLiteral("Version 2.0");
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ProgramIcon(new QLabel(this)),
      ProductName(new QLabel(QString::fromLatin1(ApplicationTitle), this)),
      Version(new QLabel(VersionText(), this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("About"));
    SetHelpContext(this, kHelpContext);
    ProgramIcon->setPixmap(ProgramIconPixmap(48));
    QFont nameFont = ProductName->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    ProductName->setFont(nameFont);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setHorizontalSpacing(16);
    layout->setColumnMinimumWidth(1, 150);
    layout->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(ProductName, 0, 1);
    layout->addWidget(Version, 1, 1);
    layout->addWidget(OKButton, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreAtFirstShowing(*this);
}

}  // namespace zandrel
