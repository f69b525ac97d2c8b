/*
 * Finds the examples folder, lists its patch files by the extension of every patch kind, and reads
 * their descriptions from the folder's README table. An empty folder path from examplesFolder
 * passes through the other two, which then return nothing.
 */
#include "startup/examples_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "patch/patch_file.h"
#include "program_info.h"
#include "widgets/qt_text.h"

namespace vortsg {

QString examplesFolder(const QString& programFolder) {
  const QDir program(programFolder);
  for (const QString& candidate :
       {QStringLiteral("examples"), QString::fromUtf8(kExamplesFromProgram)}) {
    const QFileInfo folder(program.filePath(candidate));
    // The local "examples" folder wins when both exist; the canonical path resolves links and
    // "..", so either route gives a plain path.
    if (folder.isDir()) return folder.canonicalFilePath();
  }
  return {};
}

QStringList examplePatches(const QString& folder) {
  if (folder.isEmpty()) return {};
  QStringList paths;
  const QDir dir(folder);
  QStringList patterns;
  for (const PatchKind kind : kPatchKinds)
    patterns << QStringLiteral("*.") + text(patchExtension(kind));
  for (const QFileInfo& file : dir.entryInfoList(patterns, QDir::Files, QDir::Name))
    paths << file.absoluteFilePath();
  return paths;
}

QMap<QString, QString> exampleDescriptions(const QString& folder) {
  QMap<QString, QString> descriptions;
  if (folder.isEmpty()) return descriptions;
  QFile readme(QDir(folder).filePath(QStringLiteral("README.md")));
  if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) return descriptions;
  // A patch's name, then its description, each cell trimmed.
  static const QRegularExpression row(
      QStringLiteral(R"(^\|\s*([^|]+\.(?:vrt|mlk))\s*\|\s*([^|]*[^|\s])\s*\|\s*$)"));
  // Lines are trimmed first, so an indented row still matches. Header and separator rows fail
  // because their first cell ends in neither extension, and a blank description cell fails because
  // the second group needs a non-blank character. A later row for the same name replaces the
  // earlier one.
  while (!readme.atEnd()) {
    const QString line = QString::fromUtf8(readme.readLine()).trimmed();
    if (const auto match = row.match(line); match.hasMatch())
      descriptions.insert(match.captured(1), match.captured(2));
  }
  return descriptions;
}

}  // namespace vortsg
