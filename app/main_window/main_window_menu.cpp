// The main window's menu bar, as a table of items (see main_menu.h).
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>
#include <string_view>

#include "main_window/main_menu.h"
#include "main_window/main_window.h"
#include "main_window/play_on_change.h"
#include "startup/examples_folder.h"
#include "widgets/qt_text.h"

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
std::function<void()> clicks(QPushButton* button) {
  return [button] { button->click(); };
}

// The undo stack's own Undo or Redo item, whose text names the step
// ("Undo volume") and which is disabled when there is none.
std::function<QAction*(QObject*)> undoStackAction(
    QUndoStack* stack, QAction* (QUndoStack::*create)(QObject*, const QString&) const,
    const char* prefix) {
  return [stack, create, prefix](QObject* parent) {
    return (stack->*create)(parent, QString::fromUtf8(prefix));
  };
}

// A submenu, its items made by `fill` each time it opens; its title is the
// item's text.
std::function<QAction*(QObject*)> submenu(std::function<void(QMenu&)> fill) {
  return [fill](QObject* parent) {
    auto* menu = new QMenu(qobject_cast<QWidget*>(parent));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, fill] {
      menu->clear();
      fill(*menu);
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
    QAction* item = menu->addAction(literal(text(info.title)));
    item->setObjectName(randomizeItemName(category));
    if (index < std::size(digits)) item->setShortcut(Qt::CTRL | digits[index]);
    ++index;
    item->setToolTip(
        QStringLiteral("Draw a new %1 sound and play it (%2)")
            .arg(text(info.title).toLower(), item->shortcut().toString(QKeySequence::NativeText)));
    QObject::connect(item, &QAction::triggered, &form, [&form, category] {
      form.runAndPlay([&] { form.randomize(category); });
      // Repeat can be used from now on, also by its key.
      form.menuBar->refreshChecks();
    });
  }
  return menu->menuAction();
}

}  // namespace

// None of the shortcuts is a plain character: those belong to the window's
// keys (Z, X, typed numbers, the note grid). The menus' mnemonics take no
// Alt+letter that a control's caption uses.
std::vector<MenuItem> TForm1::menuItems() {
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
       clicks(loadButton)},
      {"&File", "fileExamples", "E&xamples", noKeys, nullptr, nullptr,
       submenu([this](QMenu& menu) { fillExamples(*this, menu); })},
      {"&File", "fileSave", "&Save…", standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S),
       clicks(saveButton)},
      {"&File", "fileSaveWav", "Save &WAV…",
       standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), clicks(saveWavButton)},
      {"&File", "fileExport", "&Export…", exportKeys,
       [this] { runHandler([this] { showExportDialog(); }); }},
      {"&File", "fileQuit", "&Quit", standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q),
       [] { QApplication::closeAllWindows(); }},
      {"&Edit", "editUndo", "&Undo", undoKeys, nullptr, nullptr,
       undoStackAction(undo_, &QUndoStack::createUndoAction, "&Undo")},
      {"&Edit", "editRedo", "&Redo", redoKeys, nullptr, nullptr,
       undoStackAction(undo_, &QUndoStack::createRedoAction, "&Redo")},
      {"&Edit", "editRandomize", "Ra&ndomize", noKeys, nullptr, nullptr,
       [this](QObject* parent) { return randomizeMenu(*this, parent); }},
      {"&Edit", "editRepeatRandomize", "Repeat &last randomize", repeatRandomizeKeys,
       [this] { runAndPlay([this] { repeatRandomize(); }); }, nullptr, nullptr,
       [this] { return lastRandomized().has_value(); }},
      {"&Edit", "editMutate", "&Mutate", mutateKeys, [this] { runAndPlay([this] { mutate(); }); }},
      {"&Edit", "editCopyRandomizeCommand", "&Copy randomize command", noKeys,
       [this] { QGuiApplication::clipboard()->setText(randomizeCommand()); }, nullptr, nullptr,
       [this] { return !randomizeCommand().isEmpty(); }},
      {"&Sound", "soundGenerate", "&Generate", generateKeys, [this] { emit generateRequested(); }},
      {"&Sound", "soundStop", "&Stop", stopKeys, [this] { emit stopRequested(); }},
      {"&Sound", "soundPlayOnChange", "&Play on change", noKeys,
       [this] { playOnChange_->setOn(!playOnChange_->isOn()); },
       [this] { return playOnChange_->isOn(); }},
      {"&View", "viewDebug", "&Debug window", debugKeys, clicks(debugButton),
       [this] { return debugShown_ != 0; }},
      {"&Help", "helpKeys", "&Keys", standardKeys(QKeySequence::HelpContents, Qt::Key_F1),
       [this] { menuBar->showKeys(); }},
      {"&Help", "helpAbout", "&About", noKeys, [this] { menuBar->showAbout(); }},
  };
}

}  // namespace vortsg
