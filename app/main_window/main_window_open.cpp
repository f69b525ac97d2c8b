// Patch files that come from outside the window: the command line and drops.
#include <QFileInfo>
#include <QPushButton>

#include "main_window/main_window.h"
#include "main_window/patch_drop.h"

namespace vortsg {

void TForm1::openPatch(const QString& path) {
  // Load shows the full path the file dialog gives; so does this.
  runHandler([&] { loadPatch(QFileInfo(path).absoluteFilePath()); }, loadButton);
}

void TForm1::setUpPatchDrops() {
  acceptFileDrops(this, [this](const QList<QUrl>& urls) {
    runHandler([&] { loadPatch(droppedPatchPath(urls)); }, loadButton);
  });
}

}  // namespace vortsg
