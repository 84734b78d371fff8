// The program's icon, drawn rather than shipped: a page of indented lines.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zandrel {

QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

}  // namespace zandrel
