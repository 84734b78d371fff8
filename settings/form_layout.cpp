#include "settings/form_layout.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

namespace zandrel {
namespace {

// Narrower than this reads badly; a text that still does not fit is cut off.
constexpr int kNarrowestStretch = 70;
constexpr int kStretchStep = 2;

// Shown before the window reaches the screen, so it appears in its place.
class FirstShowingCentre : public QObject {
public:
    explicit FirstShowingCentre(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            CentreOnOwner(*window);
            deleteLater();
        }
        return false;
    }
};

bool ShowsWholeText(const QWidget& control) {
    return control.sizeHint().width() <= control.width();
}

}  // namespace

QFont FormFont(int pixelHeight, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void SetBold(QWidget* widget, bool bold) {
    // A font with only its weight set takes everything else from the parent.
    QFont font;
    font.setBold(bold);
    widget->setFont(font);
}

bool TextsFit(const QWidget& form) {
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const bool hasText = qobject_cast<const QCheckBox*>(control) != nullptr ||
                             qobject_cast<const QRadioButton*>(control) != nullptr ||
                             qobject_cast<const QLabel*>(control) != nullptr;
        if (hasText && !ShowsWholeText(*control)) return false;
    }
    return true;
}

void FitTextsToControls(QWidget& form) {
    for (int stretch = QFont::Unstretched; stretch >= kNarrowestStretch; stretch -= kStretchStep) {
        QFont font = form.font();
        font.setStretch(stretch);
        form.setFont(font);
        if (TextsFit(form)) return;
    }
}

QPoint CentredPlace(QSize frameSize, const QRect& ownerFrame, const QRect& screen) {
    const QRect around = ownerFrame.isValid() ? ownerFrame : screen;
    QPoint place(around.x() + (around.width() - frameSize.width()) / 2,
                 around.y() + (around.height() - frameSize.height()) / 2);
    // Off the screen's edge only where the window is larger than the screen,
    // and then with its title bar in view.
    place.setX(std::max(screen.left(), std::min(place.x(), screen.right() + 1 - frameSize.width())));
    place.setY(std::max(screen.top(), std::min(place.y(), screen.bottom() + 1 - frameSize.height())));
    return place;
}

void CentreOnOwner(QWidget& window) {
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = owner != nullptr && owner->isVisible() ? owner->screen() : window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect ownerFrame = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : QRect();
    window.move(CentredPlace(window.frameGeometry().size(), ownerFrame, screen->availableGeometry()));
}

void CentreAtFirstShowing(QWidget& window) {
    new FirstShowingCentre(window);
}

}  // namespace zandrel
