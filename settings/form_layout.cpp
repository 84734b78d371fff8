#include "settings/form_layout.h"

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
            CentreOnScreen(*window);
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

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect frame = window.frameGeometry();
    window.move(screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void CentreAtFirstShowing(QWidget& window) {
    new FirstShowingCentre(window);
}

}  // namespace zandrel
