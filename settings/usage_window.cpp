#include "settings/usage_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "engine/used_units.h"
#include "platform/help_context.h"
#include "settings/form_layout.h"

namespace zandrel {
namespace {

constexpr int kFontHeight = 11;

}  // namespace

TformUsage::TformUsage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      BitBtn1(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this)),
      Memo1(new QPlainTextEdit(QStringLiteral("Memo1"), this)) {
    setObjectName(QStringLiteral("formUsage"));
    setWindowTitle(QStringLiteral("Used units"));
    setFixedSize(283, 277);
    setFont(FormFont(kFontHeight, true));
    SetHelpContext(this, kHelpContext);
    CentreAtFirstShowing(*this);

    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(4, 247, 89, 27);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 283, 241);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TformUsage::ShowUnits(const UsedUnitList& units) {
    QStringList lines;
    for (const std::string& name : units.Names()) {
        lines.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    open();
}

}  // namespace zandrel
