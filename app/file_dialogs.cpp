/*
 * Builds the open and save dialogs as FileDialog functions. Each call creates a fresh modal
 * QFileDialog, sets its mode, filters and suffix, and runs it. It returns the first selected path,
 * or an empty string.
 */
#include "file_dialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace vortsg {
namespace {

FileDialog fileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix,
                      QFileDialog::AcceptMode mode) {
  return [=]() -> QString {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Set in both modes, so saving onto an existing file asks nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(qtNameFilters(pipeFilter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog and an accepted one with no selection both give the empty string that
    // callers read as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  };
}

}  // namespace

QString qtNameFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(u'|');
  QStringList filters;
  // Parts are taken in pairs, so an odd trailing part is dropped: "Patch|*.vrt|Any|*" gives "Patch
  // (*.vrt);;Any (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
  return filters.join(QStringLiteral(";;"));
}

FileDialog openFileDialog(QWidget* parent, const QString& pipeFilter,
                          const QString& defaultSuffix) {
  return fileDialog(parent, pipeFilter, defaultSuffix, QFileDialog::AcceptOpen);
}

FileDialog saveFileDialog(QWidget* parent, const QString& pipeFilter,
                          const QString& defaultSuffix) {
  return fileDialog(parent, pipeFilter, defaultSuffix, QFileDialog::AcceptSave);
}

}  // namespace vortsg
