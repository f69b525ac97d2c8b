#include "main_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>
#include <string_view>

#include "examples_folder.h"
#include "main_window.h"
#include "play_on_change.h"
#include "program_info.h"

namespace vortsg {
namespace {

// The desktop's keys for the command; some desktops define none for some
// commands, and those get the usual one.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, QKeySequence usual = {}) {
  QList<QKeySequence> bound = QKeySequence::keyBindings(key);
  if (bound.isEmpty() && !usual.isEmpty()) bound << usual;
  return bound;
}

// What clicking the button does: the same handler, the same sender.
std::function<void(TForm1&)> clicks(QPushButton* TForm1::*button) {
  return [button](TForm1& form) { (form.*button)->click(); };
}

// The undo stack's own Undo or Redo item, whose text names the step
// ("Undo volume") and which is disabled when there is none.
std::function<QAction*(TForm1&, QObject*)> undoStackAction(
    QAction* (QUndoStack::*create)(QObject*, const QString&) const, const char* prefix) {
  return [create, prefix](TForm1& form, QObject* parent) {
    return (form.undoStack()->*create)(parent, QString::fromUtf8(prefix));
  };
}

// A submenu, its items made by `fill` each time it opens; its title is the
// item's text.
std::function<QAction*(TForm1&, QObject*)> submenu(std::function<void(TForm1&, QMenu&)> fill) {
  return [fill](TForm1& form, QObject* parent) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(parent));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&form, menu, fill] {
      menu->clear();
      fill(form, *menu);
    });
    return menu->menuAction();
  };
}

// An item's text shows an ampersand as it stands, not as a mnemonic.
QString literal(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

// Choosing an example is a Load of its file, and plays it. Each item's tip
// is the example's line in the folder's README.
void fillExamples(TForm1& form, QMenu& menu) {
  const QStringList patches = examplePatches(form.examplesFolder);
  const QMap<QString, QString> descriptions = exampleDescriptions(form.examplesFolder);
  menu.setToolTipsVisible(true);
  for (const QString& path : patches) {
    const QString name = QFileInfo(path).fileName();
    QAction* item = menu.addAction(literal(name));
    item->setToolTip(descriptions.value(name, name));
    QObject::connect(item, &QAction::triggered, &form, [&form, path] { form.openExample(path); });
  }
  if (patches.isEmpty()) menu.addAction(QStringLiteral("No examples found"))->setEnabled(false);
}

QString textOf(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One item per category, drawn in the mode the window is in and played; the
// generator row shows the same items. Ctrl+1 to Ctrl+9, then Ctrl+0, in
// menu order.
QAction* randomizeMenu(TForm1& form, QObject* parent) {
  auto* menu = new QMenu(qobject_cast<QWidget*>(parent));
  const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                            Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
  std::size_t index = 0;
  for (const CategoryInfo& info : categories()) {
    const Category category = info.category;
    QAction* item = menu->addAction(literal(textOf(info.title)));
    item->setObjectName(randomizeItemName(category));
    if (index < std::size(digits)) item->setShortcut(Qt::CTRL | digits[index]);
    ++index;
    item->setToolTip(QStringLiteral("Draw a new %1 sound and play it (%2)")
                         .arg(textOf(info.title).toLower(),
                              item->shortcut().toString(QKeySequence::NativeText)));
    QObject::connect(item, &QAction::triggered, &form, [&form, category] {
      form.runAndPlay([&] { form.randomize(category); });
      // Repeat can be used from now on, also by its key.
      form.MenuBar1->refreshChecks();
    });
  }
  return menu->menuAction();
}

// The menus from left to right; one without items is left out.
constexpr const char* kMenuOrder[] = {"&File", "&Edit", "&Sound", "&View", "&Help"};

}  // namespace

// None of the shortcuts is a plain character: those belong to the window's
// keys (Z, X, typed numbers, the note grid). The menus' mnemonics take no
// Alt+letter that a control's caption uses.
std::vector<MenuItem> mainMenuItems() {
  const QList<QKeySequence> generateKeys = {Qt::Key_F5, Qt::Key_MediaPlay};
  const QList<QKeySequence> stopKeys = {Qt::SHIFT | Qt::Key_F5, Qt::Key_MediaStop};
  const QList<QKeySequence> noKeys;
  const QList<QKeySequence> undoKeys = standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z);
  const QList<QKeySequence> debugKeys = {Qt::Key_F12};
  // Not Ctrl+E: X11 desktops bind it to "end of line" in edit fields, which
  // would keep it from the item while Loop Iterations has the focus.
  const QList<QKeySequence> exportKeys = {Qt::CTRL | Qt::SHIFT | Qt::Key_E};
  const QList<QKeySequence> redoKeys = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
  const QList<QKeySequence> repeatRandomizeKeys = {Qt::CTRL | Qt::Key_R};
  const QList<QKeySequence> mutateKeys = {Qt::CTRL | Qt::Key_M};
  return {
      {"&File", "fileLoad", "&Load…", standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O),
       clicks(&TForm1::Button2)},
      {"&File", "fileExamples", "E&xamples", noKeys, nullptr, nullptr, submenu(fillExamples)},
      {"&File", "fileSave", "&Save…", standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S),
       clicks(&TForm1::Button3)},
      {"&File", "fileSaveWav", "Save &WAV…",
       standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       clicks(&TForm1::Button4)},
      {"&File", "fileExport", "&Export…", exportKeys,
       [](TForm1& form) { form.runHandler([&form] { form.showExportDialog(); }); }},
      {"&File", "fileQuit", "&Quit", standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q),
       [](TForm1&) { QApplication::closeAllWindows(); }},
      {"&Edit", "editUndo", "&Undo", undoKeys, nullptr, nullptr,
       undoStackAction(&QUndoStack::createUndoAction, "&Undo")},
      {"&Edit", "editRedo", "&Redo", redoKeys, nullptr, nullptr,
       undoStackAction(&QUndoStack::createRedoAction, "&Redo")},
      {"&Edit", "editRandomize", "Ra&ndomize", noKeys, nullptr, nullptr, randomizeMenu},
      {"&Edit", "editRepeatRandomize", "Repeat &last randomize", repeatRandomizeKeys,
       [](TForm1& form) { form.runAndPlay([&] { form.repeatRandomize(); }); }, nullptr, nullptr,
       [](const TForm1& form) { return form.lastRandomized().has_value(); }},
      {"&Edit", "editMutate", "&Mutate", mutateKeys,
       [](TForm1& form) { form.runAndPlay([&] { form.mutate(); }); }},
      {"&Edit", "editCopyRandomizeCommand", "&Copy randomize command", noKeys,
       [](TForm1& form) { QGuiApplication::clipboard()->setText(form.randomizeCommand()); },
       nullptr, nullptr, [](const TForm1& form) { return !form.randomizeCommand().isEmpty(); }},
      {"&Sound", "soundGenerate", "&Generate", generateKeys,
       [](TForm1& form) { emit form.generateRequested(); }},
      {"&Sound", "soundStop", "&Stop", stopKeys, [](TForm1& form) { emit form.stopRequested(); }},
      {"&Sound", "soundPlayOnChange", "&Play on change", noKeys,
       [](TForm1& form) { form.playOnChange()->setOn(!form.playOnChange()->isOn()); },
       [](const TForm1& form) { return form.playOnChange()->isOn(); }},
      {"&View", "viewDebug", "&Debug window", debugKeys, clicks(&TForm1::Button6),
       [](const TForm1& form) { return form.DebugShown() != 0; }},
      {"&Help", "helpKeys", "&Keys", standardKeys(QKeySequence::HelpContents, Qt::Key_F1),
       [](TForm1& form) { form.MenuBar1->showKeys(); }},
      {"&Help", "helpAbout", "&About", noKeys, [](TForm1& form) { form.MenuBar1->showAbout(); }},
  };
}

MainMenu::MainMenu(TForm1& form) : QMenuBar(&form), form_(form) {
  setObjectName(QStringLiteral("MenuBar1"));
  // Inside the window on every desktop, so the dialog area below it stays put.
  setNativeMenuBar(false);
  const std::vector<MenuItem> items = mainMenuItems();
  for (const char* title : kMenuOrder) {
    QMenu* menu = nullptr;
    for (const MenuItem& item : items) {
      if (std::string_view(item.menu) != title) continue;
      if (menu == nullptr) {
        menu = addMenu(QString::fromUtf8(title));
        connect(menu, &QMenu::aboutToShow, this, &MainMenu::refreshChecks);
      }
      addItem(*menu, item);
    }
  }
  refreshChecks();
}

QString randomizeItemName(Category category) {
  QString name = textOf(infoOf(category).name);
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
  if (item.make) {
    action = item.make(form_, &menu);
    if (action->text().isEmpty()) action->setText(QString::fromUtf8(item.text));
    menu.addAction(action);
  } else {
    action = menu.addAction(QString::fromUtf8(item.text));
    connect(action, &QAction::triggered, this, [this, run = item.run] {
      run(form_);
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
  for (const auto& [action, checked] : checks_) action->setChecked(checked(form_));
  for (const auto& [action, enabled] : enables_) action->setEnabled(enabled(form_));
}

void MainMenu::addToView(QAction* action) {
  for (QMenu* menu : findChildren<QMenu*>()) {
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
    box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Close, &form_);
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
