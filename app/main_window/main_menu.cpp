/*
 * Builds the menu bar from a table of MenuItem rows, grouping them under the titles of kMenuOrder
 * and keeping each row's table order. Check marks and enabled states come from callbacks kept
 * beside their actions, and refreshChecks reads them all again. Actions are found again by object
 * name for the generator row, and the Keys and About sheets are boxes that are made once and shown
 * again.
 */
#include "main_window/main_menu.h"

#include <QMenu>
#include <QMessageBox>
#include <string_view>

#include "program_info.h"

namespace vortsg {
namespace {

// The data and the size are both passed because a string_view need not end in a null character.
QString textOf(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The menus from left to right; one without items is left out.
constexpr const char* kMenuOrder[] = {"&File", "&Edit", "&Sound", "&View", "&Help"};

}  // namespace

MainMenu::MainMenu(QWidget* window, const std::vector<MenuItem>& items)
    : QMenuBar(window), window_(window) {
  setObjectName(QStringLiteral("MenuBar1"));
  // Inside the window on every desktop, so the dialog area below it stays put.
  setNativeMenuBar(false);
  for (const char* title : kMenuOrder) {
    QMenu* menu = nullptr;
    for (const MenuItem& item : items) {
      if (std::string_view(item.menu) != title) continue;
      // The menu is made at its first matching row, so a title without rows adds no empty menu.
      if (menu == nullptr) {
        menu = addMenu(QString::fromUtf8(title));
        connect(menu, &QMenu::aboutToShow, this, &MainMenu::refreshChecks);
      }
      addItem(*menu, item);
    }
  }
  // Sets the states once now, so the shortcuts follow the enabled state before any menu has been
  // opened.
  refreshChecks();
}

QString randomizeItemName(Category category) {
  QString name = textOf(infoOf(category).name);
  // Only the first character is upper-cased, giving the camel-case object name.
  name[0] = name[0].toUpper();
  return QStringLiteral("randomize") + name;
}

QList<QAction*> MainMenu::generatorItems() const {
  QList<QAction*> items;
  for (const CategoryInfo& info : categories())
    items << findChild<QAction*>(randomizeItemName(info.category));
  items << findChild<QAction*>(QStringLiteral("editMutate"));
  return items;
}

void MainMenu::addItem(QMenu& menu, const MenuItem& item) {
  QAction* action = nullptr;
  // A ready-made action is not wired to `run` or to a refresh here; its own text wins unless it is
  // empty.
  if (item.make) {
    action = item.make(&menu);
    if (action->text().isEmpty()) action->setText(QString::fromUtf8(item.text));
    menu.addAction(action);
  } else {
    action = menu.addAction(QString::fromUtf8(item.text));
    // `run` is copied into the lambda, and the marks are read again afterwards, since running the
    // item may change them.
    connect(action, &QAction::triggered, this, [this, run = item.run] {
      run();
      refreshChecks();
    });
  }
  action->setObjectName(QString::fromLatin1(item.name));
  action->setShortcuts(item.keys);
  if (item.checked) {
    action->setCheckable(true);
    checks_.emplace_back(action, item.checked);
  }
  if (item.enabled) enables_.emplace_back(action, item.enabled);
}

void MainMenu::refreshChecks() {
  for (const auto& [action, checked] : checks_) action->setChecked(checked());
  for (const auto& [action, enabled] : enables_) action->setEnabled(enabled());
}

void MainMenu::addToView(QAction* action) {
  for (QMenu* menu : findChildren<QMenu*>()) {
    // Compares the title without its ampersands; without a View menu the action is added nowhere.
    if (QString(menu->title()).remove(u'&') == QStringLiteral("View")) {
      menu->addAction(action);
      return;
    }
  }
}

std::vector<std::pair<QString, QString>> MainMenu::keys() const {
  std::vector<std::pair<QString, QString>> rows = {
      {"Z", "Generate and play"},
      {"X", "Stop the sound"},
      {"Q 2 W 3 E R 5 T 6 Y 7 U", "In the note grid's name column: C-5 to B-5"},
      {"+ and -", "In the name column: an octave up or down; in the value column: one up or down"},
  };
  // Rows for shortcuts follow the fixed rows, one per action that has shortcuts, written as "Menu
  // ▸ Item".
  for (const QMenu* menu : findChildren<QMenu*>()) {
    for (const QAction* action : menu->actions()) {
      if (action->shortcuts().isEmpty()) continue;
      QStringList shortcuts;
      for (const QKeySequence& key : action->shortcuts())
        shortcuts << key.toString(QKeySequence::NativeText);
      rows.emplace_back(shortcuts.join(QStringLiteral(", ")),
                        QString(menu->title()).remove(u'&') + QStringLiteral(" ▸ ") +
                            QString(action->text()).remove(u'&'));
    }
  }
  return rows;
}

QString MainMenu::keysSheet() const {
  QString table = QStringLiteral("<table cellspacing=\"4\">");
  for (const auto& [keys, what] : keys())
    table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                 .arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
  return table + QStringLiteral("</table>");
}

QMessageBox* MainMenu::sheet(QPointer<QMessageBox>& box, const QString& title,
                             const QString& text) {
  // Not modal: the window keeps working while the sheet is open.
  if (box == nullptr) {
    box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Close, window_);
    box->setModal(false);
  }
  box->show();
  box->raise();
  return box;
}

void MainMenu::showKeys() { sheet(keys_, QStringLiteral("Keys"), keysSheet()); }

void MainMenu::showAbout() {
  sheet(about_, QStringLiteral("About"),
        QStringLiteral("%1 %2\n\nA sound generator for VORT and MELKO patches.\n\n"
                       "Free software under the MIT License.")
            .arg(QString::fromLatin1(kProgramName), QString::fromLatin1(kProgramVersion)));
}

}  // namespace vortsg
