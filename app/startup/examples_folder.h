#pragma once
// The example patches that come with the program.
#include <QMap>
#include <QString>
#include <QStringList>

namespace vortsg {

// The folder that holds them: "examples" next to the program when it runs
// from the build tree, else the data folder of the installation it belongs
// to. Empty when neither exists.
QString examplesFolder(const QString& programFolder);

// The patches in a folder (.vrt and .mlk), as full paths in name order.
QStringList examplePatches(const QString& folder);

// What each example sounds like, by file name: its row of the table in the
// folder's README.md ("| coin.vrt | Coin pickup: … |"). Empty without one.
QMap<QString, QString> exampleDescriptions(const QString& folder);

}  // namespace vortsg
