// The pictures of the tool buttons that the platform's style has none for:
// the Changes view, and the Replace toggle in both its states.
#pragma once

#include <QIcon>

namespace zandrel {

// A page with a removed (red) and an added (green) line.
QIcon ChangesIcon();
// A page with an arrow that comes back onto it: the result takes the
// original's place. Off grey; on in colour, the page marked as replaced.
QIcon ReplaceIcon();

}  // namespace zandrel
