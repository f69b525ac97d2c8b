// The generators in one click: the row under the menu bar, a sound that
// plays as soon as it is drawn, moved or opened, and the seed of a draw shown
// in the status bar.
#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

#include "main_window/generator_row.h"
#include "main_window/main_menu.h"
#include "main_window/main_window.h"
#include "main_window/play_on_change.h"

namespace vortsg {

void TForm1::setUpGenerators() {
  const QList<QAction*> items = menuBar->generatorItems();
  QAction* mutate = items.back();
  mutate->setToolTip(QStringLiteral("Move the current sound a little and play it (%1)")
                         .arg(mutate->shortcut().toString(QKeySequence::NativeText)));
  generatorRow = new GeneratorRow(items.first(items.size() - 1), mutate, this);
  // The message tells what made the patch in place; an undo, a redo or a
  // change of a control makes another.
  connect(undo_, &QUndoStack::indexChanged, statusBar, &QStatusBar::clearMessage);
}

void TForm1::runAndPlay(const std::function<void()>& handler, const QObject* source) {
  bool completed = false;
  runHandler(
      [&] {
        handler();
        completed = true;
      },
      source);
  if (!completed) return;
  // This render is the new patch's sound; play on change need not make it again.
  playOnChange_->cancel();
  const QString message = statusBar->currentMessage();
  emit generateRequested();
  if (!message.isEmpty()) statusBar->showMessage(message);
}

void TForm1::openExample(const QString& path) {
  runAndPlay([&] { loadPatch(QFileInfo(path).absoluteFilePath()); }, loadButton);
}

void TForm1::showDrawn(const QString& message) { statusBar->showMessage(message); }

}  // namespace vortsg
