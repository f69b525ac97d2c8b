/*
 * Finds the examples folder beside the program and lists the patch files in it, sorted by name.
 */
#include "examples_folder.h"

#include <QDir>
#include <QFileInfo>

#include "program_info.h"

namespace vortsg {

QString examplesFolder(const QString& programFolder) {
  const QDir program(programFolder);
  // Tries a folder named examples first, then kExamplesFromProgram. The first one that is a
  // directory is returned in canonical form; if neither is, the result is empty.
  for (const QString& candidate :
       {QStringLiteral("examples"), QString::fromUtf8(kExamplesFromProgram)}) {
    const QFileInfo folder(program.filePath(candidate));
    if (folder.isDir()) return folder.canonicalFilePath();
  }
  return {};
}

QStringList examplePatches(const QString& folder) {
  // An empty folder name lists nothing, instead of being read as the current directory.
  if (folder.isEmpty()) return {};
  QStringList paths;
  const QDir dir(folder);
  for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.vrt"), QStringLiteral("*.mlk")},
                                                 QDir::Files, QDir::Name))
    paths << file.absoluteFilePath();
  return paths;
}

}  // namespace vortsg
