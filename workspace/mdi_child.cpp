#include "workspace/mdi_child.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QFile>
#include <QVBoxLayout>

#include "platform/help_context.h"
#include "platform/string_list.h"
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

void TMDIChild::SetSource(std::string path, std::unique_ptr<const TStringList> lines) {
    sourcePath_ = std::move(path);
    sourceLines_ = std::move(lines);
}

std::vector<std::string_view> TMDIChild::ResultLines() const {
    const TBigTextStore& store = BigText1->Store();
    const std::int32_t count = std::max(store.Count() - 1, 0);
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(count));
    std::string scratch;
    for (std::int32_t i = 0; i < count; ++i) lines.push_back(store.ViewLine(i, scratch));
    return lines;
}

std::string TMDIChild::ResultText() const {
    return JoinLines(ResultLines(), resultLineEnd_);
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (CloseAction == TCloseAction::IgnoreClose || (CloseQuery && !CloseQuery(*this))) {
        event->ignore();
    } else {
        event->accept();
        // Once only, however often the window is asked again.
        if (Closed) std::exchange(Closed, nullptr)();
    }
}

}  // namespace zandrel
