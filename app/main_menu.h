#pragma once
// The menu bar above the main window's dialog area. It adds ways in to what
// the controls and keys already do, never new behaviour of its own; every
// item is one row of the table in main_menu.cpp.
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

class TForm1;

struct MenuItem {
  const char* menu;  // the menu's title, with its mnemonic
  const char* name;  // the action's object name
  const char* text;  // the item's text, with its mnemonic
  QList<QKeySequence> keys;
  std::function<void(TForm1&)> run;
  // For a check item: the state its check mark shows.
  std::function<bool(const TForm1&)> checked = {};
  // For an item whose action comes ready-made (text and enabled state kept
  // up to date by its owner) instead of running `run`.
  std::function<QAction*(TForm1&, QObject* parent)> make = {};
  // For an item that can be used only at times: whether it can be now.
  std::function<bool(const TForm1&)> enabled = {};
};

// Every item, in menu order.
std::vector<MenuItem> mainMenuItems();

// The object name of Edit ▸ Randomize's item for the category
// ("randomizePickup").
QString randomizeItemName(Category category);

class MainMenu : public QMenuBar {
  Q_OBJECT

 public:
  explicit MainMenu(TForm1& form);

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

  TForm1& form_;
  std::vector<std::pair<QAction*, std::function<bool(const TForm1&)>>> checks_;
  std::vector<std::pair<QAction*, std::function<bool(const TForm1&)>>> enables_;
  QPointer<QMessageBox> keys_;
  QPointer<QMessageBox> about_;
};

}  // namespace vortsg
