// How the settings dialogs and the auxiliary windows are laid out: controls
// at fixed pixel places, fonts at fixed pixel heights, centred on the window
// they belong to.
#pragma once

#include <QFont>

class QWidget;

namespace zandrel {

// The platform's user-interface font, pixelHeight pixels high.
QFont FormFont(int pixelHeight, bool bold = false);

// Makes widget bold or not while it keeps every other font property of its
// form, so that a later change of the form's font still reaches it.
void SetBold(QWidget* widget, bool bold);

// The check boxes, radio buttons and labels of form are as wide as they
// must be to show their whole text.
bool TextsFit(const QWidget& form);

// The controls' places were chosen for a narrower font than most platforms
// have: the form's font is narrowed until TextsFit holds, so that no text is
// cut off, and left as it is where it already fits.
void FitTextsToControls(QWidget& form);

// Where a window of frameSize goes: centred on the owner's frame, kept
// inside the screen's available area (centred on that without an owner).
QPoint CentredPlace(QSize frameSize, const QRect& ownerFrame, const QRect& screen);

// Moves a top-level window so that its frame is centred on the window it
// belongs to (its parent's), or on the screen when it has none shown.
void CentreOnOwner(QWidget& window);
// Centres window the first time it is shown; afterwards it stays where the
// user puts it.
void CentreAtFirstShowing(QWidget& window);

}  // namespace zandrel
