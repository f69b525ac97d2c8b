#pragma once
// The row of generator buttons between the menu bar and the dialog area:
// one click draws a sound of a category, or moves the current one, and plays
// it. Each button shows a menu item (its text, shortcut and enabled state
// come from there), so a button and its item are one action.
#include <QList>
#include <QWidget>

class QAction;

namespace vortsg {

class GeneratorRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 6;

  // The category items in order, then Mutate, which sits apart at the end
  // of the last line.
  GeneratorRow(const QList<QAction*>& categories, QAction* mutate, QWidget* parent);
};

}  // namespace vortsg
