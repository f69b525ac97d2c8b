#pragma once
// The debug window: one memo holding the log, which the program appends to
// and the user may type into.
#include <QWidget>

class QPlainTextEdit;

namespace vortsg {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  static constexpr qsizetype kDefaultCapacity = 16 * 1024 * 1024;

  explicit TForm2(QWidget* parent = nullptr);

  // Appends to the log, in time proportional to s. Throws ProgramError
  // "Text exceeds memo capacity", leaving the log as it was, when the log
  // would grow beyond the capacity.
  void AppendDebugText(const QString& s);

  // The whole log, line breaks as CR LF (see log_text.h).
  QString logText() const;
  qsizetype logLength() const;
  void clearLog();

  // Characters the log may hold.
  qsizetype capacity() const { return capacity_; }
  void setCapacity(qsizetype characters) { capacity_ = characters; }

  QPlainTextEdit* logEdit;

 signals:
  // The window was closed, by its title bar's button or by the desktop.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  qsizetype capacity_ = kDefaultCapacity;
};

}  // namespace vortsg
