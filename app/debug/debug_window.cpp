#include "debug/debug_window.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "debug/log_text.h"
#include "numeric_mode.h"
#include "widgets/controls.h"

namespace vortsg {

TForm2::TForm2(QWidget* parent) : QWidget(parent, fixedDialogFlags()) {
  setWindowTitle(QStringLiteral("Debug Window"));
  setFont(programFont());
  setFixedSize(233, 377);
  move(554, 84);
  // Closing the main window ends the program even while this one is shown.
  setAttribute(Qt::WA_QuitOnClose, false);

  logEdit = new QPlainTextEdit(this);
  logEdit->setObjectName(QStringLiteral("Memo1"));
  logEdit->setGeometry(0, 0, 233, 377);
  logEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  logEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  logEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  logEdit->setTabChangesFocus(true);
  logEdit->setTabStopDistance(8 * logEdit->fontMetrics().averageCharWidth());
}

qsizetype TForm2::logLength() const {
  // Every paragraph break is one character in the memo and two (CR LF) in
  // the log; the memo also counts one after its last paragraph.
  const QTextDocument* doc = logEdit->document();
  return doc->characterCount() + doc->blockCount() - 2;
}

void TForm2::AppendDebugText(const QString& s) {
  if (s.size() > capacity_ - logLength()) throw ProgramError("Text exceeds memo capacity");
  QTextDocument* doc = logEdit->document();
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  // The program replaces the log's text: nothing typed before can be undone
  // across it, and the undo history does not grow with the log.
  doc->setUndoRedoEnabled(false);
  // A CR at the end of the log and an LF starting s make one line break.
  if (s.startsWith(u'\n') && !cursor.atStart() &&
      doc->characterAt(cursor.position() - 1) == QChar(kLoneCarriageReturn)) {
    cursor.deletePreviousChar();
    cursor.insertText(toMemoText(QString(u'\r') + s));
  } else {
    cursor.insertText(toMemoText(s));
  }
  doc->setUndoRedoEnabled(true);
}

QString TForm2::logText() const {
  QString log;
  log.reserve(logLength());
  const QTextDocument* doc = logEdit->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (block != doc->begin()) log += QStringLiteral("\r\n");
    log += fromMemoParagraph(block.text());
  }
  return log;
}

void TForm2::clearLog() { logEdit->clear(); }

void TForm2::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace vortsg
