#include "dialogs/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace vortsg {
namespace {

// Qt's own dialog keeps its last folder, history and view in the user's
// Qt settings file when it closes, and reads them when it opens; the
// program keeps no settings. Pointed into a folder that cannot exist, the
// user scope is never read, and writing to it fails without creating a
// file. Nothing else in the program uses QSettings.
void keepNoDialogState() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/vortsg"));
}

FileDialog fileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix,
                      FileDialogPurpose purpose, RecentFolder* folder,
                      const std::function<QString()>& suggestedName) {
  return [=]() -> QString {
    const DialogStart start{folder ? folder->path() : QString(),
                            suggestedName ? suggestedName() : QString()};
    const auto dialog = makeFileDialog(parent, pipeFilter, defaultSuffix, purpose, start);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    const QString chosen = dialog->selectedFiles().constFirst();
    if (folder) folder->use(chosen);
    return chosen;
  };
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& pipeFilter,
                                            const QString& defaultSuffix, FileDialogPurpose purpose,
                                            const DialogStart& start) {
  keepNoDialogState();
  auto dialog = std::make_unique<QFileDialog>(parent);
  // The same dialog everywhere, keeping nothing (a desktop's own dialog
  // may keep a list of recent files).
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  const bool open = purpose == FileDialogPurpose::Open;
  dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setNameFilters(qtNameFilters(pipeFilter).split(QStringLiteral(";;")));
  dialog->setDefaultSuffix(defaultSuffix);
  if (!start.folder.isEmpty()) dialog->setDirectory(start.folder);
  if (!start.fileName.isEmpty()) dialog->selectFile(start.fileName);
  return dialog;
}

QString RecentFolder::path() const {
  if (path_.isEmpty() && fallback_ != nullptr) return fallback_->path();
  return path_;
}

void RecentFolder::use(const QString& file) { path_ = QFileInfo(file).absolutePath(); }

QString qtNameFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // A description that already ends in its pattern shows it once.
    const QString patternInParentheses = u'(' + parts[i + 1] + u')';
    if (parts[i].endsWith(patternInParentheses))
      filters << parts[i];
    else
      filters << parts[i] + u' ' + patternInParentheses;
  }
  return filters.join(QStringLiteral(";;"));
}

FileDialog openFileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix,
                          RecentFolder* folder) {
  return fileDialog(parent, pipeFilter, defaultSuffix, FileDialogPurpose::Open, folder, {});
}

FileDialog saveFileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix,
                          RecentFolder* folder, std::function<QString()> suggestedName) {
  return fileDialog(parent, pipeFilter, defaultSuffix, FileDialogPurpose::Save, folder,
                    suggestedName);
}

}  // namespace vortsg
