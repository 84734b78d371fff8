#include "workspace/changes_window.h"

#include <algorithm>

#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/build_profile.h"
#include "platform/help_context.h"
#include "platform/keyed_tool_button.h"
#include "settings/form_layout.h"
#include "textview/big_text.h"
#include "workspace/change_listing.h"

namespace zandrel {
namespace {

constexpr int kFontPixelHeight = 12;
// Lines the view keeps above a change it goes to, so its context shows.
constexpr std::int32_t kLinesAbove = 3;
// The 16-bit build's store holds fewer lines; the listing stops short of
// them instead of losing its top.
constexpr std::int32_t kMaxListedLines16 = 65000;

struct LineColours {
    TColor Fore;
    TColor Back;
};

// Removed lines red, added lines green, hunk headers blue, as diff tools show them.
LineColours ColoursOf(ChangeLineKind kind) {
    switch (kind) {
    case ChangeLineKind::Removed: return {0x000000A0, 0x00E6E6FF};
    case ChangeLineKind::Added: return {0x00006400, 0x00E0FFE0};
    case ChangeLineKind::Hunk: return {0x00A00000, 0x00FFF0E8};
    case ChangeLineKind::Heading: return {clWindowText, clBtnFace};
    case ChangeLineKind::Context: break;
    }
    return {clWindowText, clWindow};
}

}  // namespace

TformChanges::TformChanges(QWidget* parent)
    : QWidget(parent, Qt::Window),
      PreviousBtn(KeyedToolButton(this, QStyle::SP_ArrowUp, QStringLiteral("Previous change"), QStringLiteral("Alt+Up"))),
      NextBtn(KeyedToolButton(this, QStyle::SP_ArrowDown, QStringLiteral("Next change"), QStringLiteral("Alt+Down"))),
      Position(new QLabel(this)),
      BigText1(new TBigText(this)) {
    setObjectName(QStringLiteral("formChanges"));
    setWindowTitle(QStringLiteral("Changes"));
    SetHelpContext(this, kHelpContext);
    PreviousBtn->setObjectName(QStringLiteral("PreviousBtn"));
    NextBtn->setObjectName(QStringLiteral("NextBtn"));
    connect(PreviousBtn, &QToolButton::clicked, this, &TformChanges::PreviousChange);
    connect(NextBtn, &QToolButton::clicked, this, &TformChanges::NextChange);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    BigText1->setObjectName(QStringLiteral("BigText1"));
    BigText1->SetFontFixed(kFontPixelHeight);
    BigText1->SetForeColor(clWindowText);
    BigText1->SetColor(clWindow);
    BigText1->SetBackColor(clWindow);
    BigText1->SetFillBack(true);
    BigText1->SetScrollBars(TScrollStyle::ssBoth);
    KeepHelpKey(BigText1);  // F1 pages down in the view, as in document windows

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(PreviousBtn);
    strip->addWidget(NextBtn);
    strip->addSpacing(12);
    strip->addWidget(Position, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(BigText1, 1);
    resize(BigText1->SizeForText(100, 36) + QSize(0, PreviousBtn->sizeHint().height() + 4));
    CentreAtFirstShowing(*this);
}

void TformChanges::ShowChanges(std::string_view sourcePath, const std::vector<std::string_view>& source,
                               std::string_view resultPath, const std::vector<std::string_view>& result) {
    setWindowTitle(QStringLiteral("Changes: ") + QFile::decodeName(QByteArray(resultPath.data(), static_cast<qsizetype>(resultPath.size()))));
    BigText1->Clear();
    std::int32_t listed = 0;
    bool cut = false;
    ChangeListing listing = ListChanges(source, result, sourcePath, resultPath, [&](ChangeLineKind kind, std::string_view text) {
        if (profile::kIs16Bit && listed >= kMaxListedLines16) {
            cut = true;
            return;
        }
        const LineColours colours = ColoursOf(kind);
        BigText1->AddColorLine(text, colours.Fore, colours.Back, false);
        ++listed;
    });
    if (cut) {
        BigText1->AddColorLine("... the listing ends here: it has more lines than this program can hold", clWindowText,
                               clBtnFace, false);
        std::erase_if(listing.ChangeStarts, [listed](std::int32_t start) { return start >= listed; });
    }
    BigText1->AddLine("", true);
    BigText1->ScrollTo(0, 0);
    starts_ = std::move(listing.ChangeStarts);
    current_ = -1;
    ShowPosition();
}

void TformChanges::ShowOnTop() {
    show();
    raise();
    activateWindow();
}

void TformChanges::NextChange() {
    if (current_ + 1 < ChangeCount()) GoTo(current_ + 1);
}

void TformChanges::PreviousChange() {
    if (current_ > 0) GoTo(current_ - 1);
}

void TformChanges::GoTo(int change) {
    current_ = change;
    BigText1->ScrollTo(0, std::max<std::int32_t>(0, ChangeLine(change) - kLinesAbove));
    ShowPosition();
}

void TformChanges::ShowPosition() {
    PreviousBtn->setEnabled(current_ > 0);
    NextBtn->setEnabled(current_ + 1 < ChangeCount());
    if (ChangeCount() == 0) {
        Position->setText(QStringLiteral("No changes"));
    } else if (current_ < 0) {
        Position->setText(ChangeCount() == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(ChangeCount()));
    } else {
        Position->setText(QStringLiteral("Change %1 of %2").arg(current_ + 1).arg(ChangeCount()));
    }
}

}  // namespace zandrel
