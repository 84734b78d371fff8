#include "workspace/mdi_child.h"

#include <QCloseEvent>
#include <QFile>
#include <QVBoxLayout>

#include "platform/help_context.h"
#include "textview/big_text.h"

namespace zandrel {
namespace {

constexpr int kHelpContext = 1;
constexpr int kFontPixelHeight = 12;

}  // namespace

TMDIChild::TMDIChild(QWidget* parent) : QWidget(parent), BigText1(new TBigText(this)) {
    setWindowTitle(QStringLiteral("MDI Child"));
    SetHelpContext(this, kHelpContext);
    BigText1->SetFontFixed(kFontPixelHeight);
    BigText1->SetForeColor(clBlack);
    BigText1->SetColor(clWindow);
    BigText1->SetBackColor(clWindow);
    BigText1->SetScrollBars(TScrollStyle::ssVertical);
    KeepHelpKey(BigText1);  // F1 pages down in the view
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BigText1);
    setFocusProxy(BigText1);
    FormCreate();
}

void TMDIChild::FormCreate() {
    CloseAction = TCloseAction::FreeOnClose;
}

void TMDIChild::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(caption_)));
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (CloseAction == TCloseAction::IgnoreClose || (CloseQuery && !CloseQuery(*this))) {
        event->ignore();
    } else {
        event->accept();
    }
}

}  // namespace zandrel
