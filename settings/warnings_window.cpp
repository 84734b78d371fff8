#include "settings/warnings_window.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/help_context.h"
#include "platform/string_list.h"
#include "settings/form_layout.h"
#include "textview/big_text.h"

namespace zandrel {
namespace {

constexpr int kFontHeight = 11;
constexpr std::uint16_t kMaxLines = 32000;
constexpr int kButtonStripHeight = 34;
// The window's outer size is 427 by 309; Qt sizes the client area, so the
// frame of a sizeable window (4-pixel borders, a 19-pixel title bar) is
// taken off.
constexpr QSize kClientSize{427 - 8, 309 - 27};

}  // namespace

TformWarnings::TformWarnings(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      Panel1(new QFrame(this)),
      BigText1(new TBigText(Panel1)),
      Panel2(new QWidget(this)),
      btnClose(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), Panel2)) {
    setObjectName(QStringLiteral("formWarnings"));
    setWindowTitle(QStringLiteral("Warning and error messages"));
    resize(kClientSize);
    setFont(FormFont(kFontHeight));
    SetHelpContext(this, kHelpContext);
    CentreAtFirstShowing(*this);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(BigText1);
    BigText1->setObjectName(QStringLiteral("BigText1"));
    BigText1->SetFontUi(kFontHeight);
    BigText1->SetForeColor(clBlack);
    BigText1->SetColor(clBtnFace);
    BigText1->SetBackColor(clBtnFace);
    BigText1->SetScrollBars(TScrollStyle::ssVertical);
    BigText1->SetMaxLines(kMaxLines);
    KeepHelpKey(BigText1);  // F1 pages down in the view, as in document windows
    // A view at its line limit has dropped the log's first lines.
    connect(BigText1, &TBigText::LineDoubleClicked, this,
            [this](std::int32_t index) { emit WarningChosen(index + BigText1->Store().DiscardedLines()); });

    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(kButtonStripHeight);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(2, 4, 75, 27);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);
}

void TformWarnings::Refresh(const TStringList& warningsLog) {
    BigText1->Clear();
    for (const std::string_view line : warningsLog) BigText1->AddLine(line, false);
    BigText1->AddLine("", true);
}

void TformWarnings::ShowOnTop() {
    show();
    raise();
    activateWindow();
}

}  // namespace zandrel
