#pragma once
// How the program names itself to the desktop.
#include <QIcon>

namespace vortsg {

// Sets the application name and version, the desktop entry the windows
// belong to, and the icon of every window. Needs the QApplication.
void setUpDesktopIdentity();

// The program's icon at every size it is drawn in.
QIcon programIcon();

}  // namespace vortsg
