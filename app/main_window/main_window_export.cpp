// Export for game engines: the Export window, a file dialog, and the export
// written through the same path as Save WAV.
#include <QFile>

#include "debug/debug_window.h"
#include "dialogs/export_dialog.h"
#include "export/export_image.h"
#include "main_window/main_window.h"
#include "widgets/qt_text.h"

namespace vortsg {
namespace {

QString levelText(double db) { return QString::number(db) + QStringLiteral(" dBFS"); }

// "flac, 48000 Hz, trimmed below -60 dBFS, peak -1 dBFS" for the log.
QString describe(const ExportSettings& s) {
  QString d = text(formatName(s.format)) + QStringLiteral(", %1 Hz").arg(s.rate);
  if (s.trimDb) d += QStringLiteral(", trimmed below ") + levelText(*s.trimDb);
  if (s.normalizeDb) d += QStringLiteral(", peak ") + levelText(*s.normalizeDb);
  return d;
}

}  // namespace

void TForm1::setUpExport() {
  ExportPathDialog = [this](ExportFormat format) {
    const QString suffix = text(formatSuffix(format));
    // Shown as "FLAC (*.flac)".
    const QString filter = text(formatTitle(format)) + QStringLiteral("|*.") + suffix;
    return saveFileDialog(this, filter, suffix, &soundFolder_,
                          [this, suffix] { return suggestedFileName(suffix); })();
  };
}

void TForm1::showExportDialog() {
  requireImage();
  if (exportDialog_ == nullptr) {
    exportDialog_ = new ExportDialog(this);
    connect(exportDialog_, &QDialog::accepted, this,
            [this] { runHandler([this] { exportChosen(exportDialog_->settings()); }); });
  }
  // Not modal: the main window keeps working while it is open.
  exportDialog_->show();
  exportDialog_->raise();
  exportDialog_->activateWindow();
}

void TForm1::exportChosen(const ExportSettings& settings) {
  const QString path = ExportPathDialog(settings.format);
  if (!path.isEmpty()) exportTo(settings, path);
}

void TForm1::exportTo(const ExportSettings& settings, const QString& path) {
  requireImage();
  try {
    exportImageFile(QFile::encodeName(path).toStdString(), images_->image(), settings);
  } catch (const ProgramError& e) {
    setStatusText(QStringLiteral("Not exported: ") + path);
    const QString why = QString::fromStdString(e.what());
    try {
      debug_->AppendDebugText(QStringLiteral("not exported: %1: %2\r\n").arg(path, why));
    } catch (const ProgramError&) {
      // A full log: the error box still says why.
    }
    throw ProgramError(QStringLiteral("Could not export %1: %2").arg(path, why).toStdString());
  }
  setStatusText(QStringLiteral("Exported: ") + path);
  debug_->AppendDebugText(QStringLiteral("exported: %1 (%2)\r\n").arg(path, describe(settings)));
}

}  // namespace vortsg
