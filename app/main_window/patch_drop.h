#pragma once
// Patch files dropped on a window from a file manager.
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace vortsg {

// The path of the one local patch file (named *.vrt or *.mlk, the desktop's
// patch type) that a drop carries. Throws ProgramError saying why for
// anything else: several items, a folder, an address that is not a local
// file, a file of another type.
QString droppedPatchPath(const QList<QUrl>& urls);

// Takes every drop of file addresses on `window` or any control in it (even
// controls that would take dropped text themselves) and hands the addresses
// to `onDrop` once the drop has finished.
void acceptFileDrops(QWidget* window, std::function<void(const QList<QUrl>&)> onDrop);

}  // namespace vortsg
