#pragma once
// The menu bar above the main window's dialog area. It adds ways in to what
// the controls and keys already do, never new behaviour of its own; every
// item is one row of the table the window gives it (main_window_menu.cpp).
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

#include "random/categories.h"

class QMenu;
class QMessageBox;

namespace vortsg {

// One item of the menu bar; the window that owns the menu makes the rows.
struct MenuItem {
  const char* menu;  // the menu's title, with its mnemonic
  const char* name;  // the action's object name
  const char* text;  // the item's text, with its mnemonic
  QList<QKeySequence> keys;
  std::function<void()> run;
  // For a check item: the state its check mark shows.
  std::function<bool()> checked = {};
  // For an item whose action comes ready-made (text and enabled state kept
  // up to date by its owner) instead of running `run`.
  std::function<QAction*(QObject* parent)> make = {};
  // For an item that can be used only at times: whether it can be now.
  std::function<bool()> enabled = {};
};

// The object name of Edit ▸ Randomize's item for the category
// ("randomizePickup").
QString randomizeItemName(Category category);

class MainMenu : public QMenuBar {
  Q_OBJECT

 public:
  // The items in the order of their menus; the sheets open over the window.
  MainMenu(QWidget* window, const std::vector<MenuItem>& items);

  // Adds an action owned elsewhere (another window's show/hide item) to View.
  void addToView(QAction* action);

  // Edit ▸ Randomize's items in menu order, then Mutate: what the generator
  // row shows.
  QList<QAction*> generatorItems() const;

  // Sets each check item's mark, and each item's enabled state, from the
  // state it shows.
  void refreshChecks();

  // The window's plain keys and every item's shortcut, with what each does.
  std::vector<std::pair<QString, QString>> keys() const;
  // The same as a table for the Keys sheet.
  QString keysSheet() const;
  void showKeys();
  void showAbout();

 private:
  void addItem(QMenu& menu, const MenuItem& item);
  QMessageBox* sheet(QPointer<QMessageBox>& box, const QString& title, const QString& text);

  QWidget* window_;
  std::vector<std::pair<QAction*, std::function<bool()>>> checks_;
  std::vector<std::pair<QAction*, std::function<bool()>>> enables_;
  QPointer<QMessageBox> keys_;
  QPointer<QMessageBox> about_;
};

}  // namespace vortsg
