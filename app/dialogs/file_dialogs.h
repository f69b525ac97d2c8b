#pragma once
// The program's file dialogs. Each is a function returning the chosen path,
// or an empty string when the user cancels, so that tests can replace it.
#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace vortsg {

using FileDialog = std::function<QString()>;

// "Name(*.a)|*.a|Other|*.b" as Qt's name filters "Name(*.a);;Other (*.b)":
// the pattern is added to a description that does not end in it.
QString qtNameFilters(const QString& pipeFilter);

enum class FileDialogPurpose { Open, Save };

// The folder a kind of file was last opened from or saved to through a
// dialog, kept in memory for this run only (the program writes no settings).
// Until then, the fallback's folder, if one is given.
class RecentFolder {
 public:
  explicit RecentFolder(const RecentFolder* fallback = nullptr) : fallback_(fallback) {}
  // Empty when none was used yet: the dialog starts where Qt starts it.
  QString path() const;
  void use(const QString& file);

 private:
  QString path_;
  const RecentFolder* fallback_;
};

// Where a dialog starts: in the folder, with the file name selected (a name
// without a folder, or empty for none).
struct DialogStart {
  QString folder;
  QString fileName;
};

// The dialog the two functions below run, set up but not yet shown.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& pipeFilter,
                                            const QString& defaultSuffix, FileDialogPurpose purpose,
                                            const DialogStart& start = {});

// A dialog to open an existing file, starting in the folder and remembering
// the chosen file's folder there.
FileDialog openFileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix,
                          RecentFolder* folder = nullptr);
// A dialog to save a file; an existing file is replaced without asking. It
// starts in the folder with the suggested name, and remembers the folder.
FileDialog saveFileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix,
                          RecentFolder* folder = nullptr,
                          std::function<QString()> suggestedName = {});

}  // namespace vortsg
