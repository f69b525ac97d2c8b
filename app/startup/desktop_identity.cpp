/*
 * Names the application, its version and its desktop entry from the program's constants, and sets
 * every window's icon from the files under the ":/icons" resource folder.
 */
#include "startup/desktop_identity.h"

#include <QApplication>
#include <QDir>

#include "program_info.h"

namespace vortsg {

QIcon programIcon() {
  QIcon icon;
  const QDir renders(QStringLiteral(":/icons"));
  // Each file becomes one more size of the same icon; an empty folder gives an icon with no sizes.
  for (const QString& name : renders.entryList(QDir::Files)) icon.addFile(renders.filePath(name));
  return icon;
}

void setUpDesktopIdentity() {
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  QApplication::setWindowIcon(programIcon());
}

}  // namespace vortsg
