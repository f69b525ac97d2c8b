#include "main_window/generator_row.h"

#include <QAction>
#include <QGridLayout>
#include <QToolButton>

namespace vortsg {
namespace {

QToolButton* buttonFor(QAction* action, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setDefaultAction(action);
  button->setObjectName(action->objectName() + QStringLiteral("Button"));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A click leaves the focus where it was, and the dialog area's tab order
  // and typed keys stay as they are: the row is for the mouse and shortcuts.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

GeneratorRow::GeneratorRow(const QList<QAction*>& categories, QAction* mutate, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("Generators"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 3, 4, 3);
  grid->setSpacing(2);
  for (int i = 0; i < categories.size(); ++i)
    grid->addWidget(buttonFor(categories[i], this), i / kColumns, i % kColumns);
  const auto lines = static_cast<int>((categories.size() + 1 + kColumns - 1) / kColumns);
  grid->addWidget(buttonFor(mutate, this), lines - 1, kColumns - 1);
  for (int column = 0; column < kColumns; ++column) grid->setColumnStretch(column, 1);
}

}  // namespace vortsg
