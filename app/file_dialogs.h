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

// The dialog the two functions below run, set up but not yet shown.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& pipeFilter,
                                            const QString& defaultSuffix,
                                            FileDialogPurpose purpose);

// A dialog to open an existing file.
FileDialog openFileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix);
// A dialog to save a file; an existing file is replaced without asking.
FileDialog saveFileDialog(QWidget* parent, const QString& pipeFilter, const QString& defaultSuffix);

}  // namespace vortsg
