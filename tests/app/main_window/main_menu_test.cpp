// The menu bar: each item reaches the handler its button or key runs, the
// shortcuts work from anywhere in the window, and the window's own keys and
// the dialog area below the menu are as they were.
#include "main_window/main_menu.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "controls/note_table.h"
#include "dialogs/export_dialog.h"
#include "main_window/generator_row.h"
#include "program_info.h"
#include "window_fixture.h"

namespace vortsg {

class MainMenuTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  // How often each injected file dialog was asked; each answers "cancelled".
  int opens = 0;
  int saves = 0;
  int wavSaves = 0;

  QAction* action(const char* name) {
    auto* found = form().findChild<QAction*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no menu item %s", name);
    return found;
  }
  QMenu* menuOf(QAction* item) {
    for (QMenu* menu : form().menuBar->findChildren<QMenu*>())
      if (menu->actions().contains(item)) return menu;
    return nullptr;
  }
  QMessageBox* visibleSheet(const QString& title) {
    for (auto* box : form().findChildren<QMessageBox*>())
      if (box->isVisible() && box->windowTitle() == title) return box;
    return nullptr;
  }
  void showWindow() {
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
  }
  // Generate once so that Save WAV gets as far as its dialog.
  void generate() {
    form().runHandler([this] { form().generateClicked(form().generateButton); });
  }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    opens = saves = wavSaves = 0;
    form().openDialog = [this] { return ++opens, QString(); };
    form().saveDialog = [this] { return ++saves, QString(); };
    form().saveWavDialog = [this] { return ++wavSaves, QString(); };
  }
  void cleanup() { w.reset(); }

  void fileItemsRunTheirButtonsHandlers() {
    generate();
    action("fileLoad")->trigger();
    action("fileSave")->trigger();
    action("fileSaveWav")->trigger();
    QCOMPARE((std::array{opens, saves, wavSaves}), (std::array{1, 1, 1}));
    QCOMPARE(w->errors, QStringList());
  }

  // The same handler, so the same failure as the button.
  void saveWavBeforeGenerateFailsAsTheButtonDoes() {
    action("fileSaveWav")->trigger();
    form().saveWavButton->click();
    QCOMPARE(w->errors.size(), 2);
    QCOMPARE(w->errors[0], w->errors[1]);
    QCOMPARE(wavSaves, 0);
  }

  void soundItemsAreZAndX() {
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    QSignalSpy stopped(&form(), &TForm1::stopRequested);
    action("soundGenerate")->trigger();
    QCOMPARE(generated.count(), 1);
    QVERIFY(form().images().RenderByteCount() > 0);
    action("soundStop")->trigger();
    QCOMPARE(stopped.count(), 1);
  }

  void debugItemTogglesAndFollowsTheWindow() {
    QAction* item = action("viewDebug");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(w->debug->isVisible());
    QCOMPARE(form().debugButton->text(), QStringLiteral("Hide Debug"));
    QVERIFY(item->isChecked());
    form().debugButton->click();
    QVERIFY(!w->debug->isVisible());
    emit menuOf(item)->aboutToShow();
    QVERIFY(!item->isChecked());
    form().debugButton->click();
    emit menuOf(item)->aboutToShow();
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!w->debug->isVisible());
    QVERIFY(!item->isChecked());
  }

  void quitClosesBothWindows() {
    showWindow();
    form().debugButton->click();
    action("fileQuit")->trigger();
    QVERIFY(!form().isVisible());
    QVERIFY(!w->debug->isVisible());
  }

  void keysSheetNamesEveryKey() {
    action("helpKeys")->trigger();
    QMessageBox* sheet = visibleSheet(QStringLiteral("Keys"));
    QVERIFY(sheet);
    QVERIFY(!sheet->isModal());
    QCOMPARE(sheet->text(), form().menuBar->keysSheet());
    QStringList keys;
    for (const auto& [key, what] : form().menuBar->keys()) {
      keys << key;
      QVERIFY(sheet->text().contains(key.toHtmlEscaped()));
    }
    for (const char* key : {"Z", "X", "Q 2 W 3 E R 5 T 6 Y 7 U", "+ and -"})
      QVERIFY2(keys.contains(QString::fromLatin1(key)), key);
    for (QAction* item : form().findChildren<QAction*>()) {
      for (const QKeySequence& key : item->shortcuts()) {
        const QString text = key.toString(QKeySequence::NativeText);
        QVERIFY2(std::ranges::any_of(keys, [&](const QString& k) { return k.contains(text); }),
                 qPrintable(item->text()));
      }
    }
  }

  void aboutNamesProgramVersionAndLicence() {
    action("helpAbout")->trigger();
    QMessageBox* about = visibleSheet(QStringLiteral("About"));
    QVERIFY(about);
    QVERIFY(about->text().contains(QString::fromLatin1(kProgramName)));
    QVERIFY(about->text().contains(QString::fromLatin1(kProgramVersion)));
    QVERIFY(about->text().contains(QStringLiteral("MIT License")));
  }

  // Each shortcut, typed while the focus is in a slider, an edit field or
  // the note grid, runs its item.
  void shortcutsWorkFromEveryKindOfControl_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"ScrollBar1", "Edit1", "StringGrid1", "Button2"})
      QTest::newRow(name) << name;
  }
  void shortcutsWorkFromEveryKindOfControl() {
    QFETCH(QString, control);
    showWindow();
    generate();
    const auto typeInto = [&](const QKeySequence& keys) {
      auto* target = form().findChild<QWidget*>(control);
      target->setFocus();
      QTest::keySequence(QApplication::focusWidget(), keys);
    };
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    QSignalSpy stopped(&form(), &TForm1::stopRequested);
    for (const char* item :
         {"fileLoad", "fileSave", "fileSaveWav", "fileExport", "fileQuit", "helpKeys"})
      QVERIFY2(!action(item)->shortcut().isEmpty(), item);
    typeInto(QKeySequence::Open);
    typeInto(QKeySequence::Save);
    typeInto(action("fileSaveWav")->shortcut());
    typeInto(action("soundGenerate")->shortcut());
    typeInto(action("soundStop")->shortcut());
    QCOMPARE((std::array{opens, saves, wavSaves}), (std::array{1, 1, 1}));
    QCOMPARE(generated.count(), 1);
    QCOMPARE(stopped.count(), 1);
    typeInto(action("fileExport")->shortcut());
    QVERIFY(form().exportDialog() && form().exportDialog()->isVisible());
    form().exportDialog()->reject();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    typeInto(action("viewDebug")->shortcut());
    QVERIFY(w->debug->isVisible());
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    typeInto(action("helpKeys")->shortcut());
    QVERIFY(visibleSheet(QStringLiteral("Keys")));
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    typeInto(action("fileQuit")->shortcut());
    QVERIFY(!form().isVisible());
  }

  // Typed characters reach the window and the grid as before; no item runs.
  void plainKeysDoWhatTheyDid() {
    showWindow();
    QList<std::shared_ptr<QSignalSpy>> triggered;
    for (QAction* item : form().findChildren<QAction*>())
      triggered << std::make_shared<QSignalSpy>(item, &QAction::triggered);
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    QSignalSpy stopped(&form(), &TForm1::stopRequested);
    form().startFilterFreqSlider->setFocus();
    QTest::keyClick(form().startFilterFreqSlider, 'z');
    QTest::keyClick(form().startFilterFreqSlider, 'x');
    QCOMPARE(generated.count(), 1);
    QCOMPARE(stopped.count(), 1);

    form().noteGrid->setFocus();
    form().noteGrid->setCurrentCell(3, 0);
    QTest::keyClick(form().noteGrid, 'q');
    QCOMPARE(form().state().working.notes[3], applyGridKey(0, 0, 'q'));
    QTest::keyClick(form().noteGrid, 'z');
    QCOMPARE(generated.count(), 2);

    form().loopIterationsEdit->setFocus();
    QTest::keyClicks(form().loopIterationsEdit, QStringLiteral("12"));
    QCOMPARE(form().loopIterationsEdit->text(), QStringLiteral("012"));
    QCOMPARE(form().state().working.cVal1, 12);
    for (const auto& spy : triggered) QCOMPARE(spy->count(), 0);
  }

  void noShortcutIsAPlainCharacter() {
    for (QAction* item : form().findChildren<QAction*>()) {
      for (const QKeySequence& keys : item->shortcuts()) {
        const QKeyCombination first = keys[0];
        const bool modified =
            first.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool typesNothing = first.key() >= Qt::Key_Escape;
        QVERIFY2(modified || typesNothing, qPrintable(keys.toString()));
      }
    }
  }

  // Two items on one key would leave the key to neither; the wave window
  // adds its item to View.
  void noTwoItemsShareAShortcut() {
    auto* wave = new QAction(QStringLiteral("&Wave"), &form());
    wave->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    form().addWindowItem(wave);
    QMap<QKeySequence, QString> owners;
    for (QAction* item : form().findChildren<QAction*>()) {
      for (const QKeySequence& key : item->shortcuts()) {
        QVERIFY2(!owners.contains(key), qPrintable(owners.value(key) + " and " + item->text()));
        owners.insert(key, item->text());
      }
    }
    QVERIFY(owners.contains(QKeySequence(Qt::CTRL | Qt::Key_R)));
    QVERIFY(owners.contains(QKeySequence(Qt::CTRL | Qt::Key_M)));
  }

  // Keys that edit fields keep for themselves on X11 desktops (Qt's key
  // bindings there: delete, end of line, delete to the end, delete the line,
  // deselect), which the offscreen platform of these tests does not bind. A
  // shortcut among them would not reach its item from Loop Iterations.
  void noShortcutIsAnEditFieldsKeyOnX11() {
    const QList<QKeySequence> editFieldKeys = {Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_E,
                                               Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_U,
                                               Qt::CTRL | Qt::SHIFT | Qt::Key_A};
    for (QAction* item : form().findChildren<QAction*>()) {
      for (const QKeySequence& keys : item->shortcuts())
        QVERIFY2(!editFieldKeys.contains(keys), qPrintable(keys.toString()));
    }
  }

  // Within an open menu a letter chooses one item; two items on one letter
  // would each need it pressed twice.
  void itemMnemonicsDifferWithinEachMenu() {
    for (QMenu* menu : form().menuBar->findChildren<QMenu*>()) {
      emit menu->aboutToShow();
      QList<QKeySequence> letters;
      for (QAction* item : menu->actions()) {
        const QKeySequence letter = QKeySequence::mnemonic(item->text());
        if (letter.isEmpty()) continue;
        QVERIFY2(!letters.contains(letter), qPrintable(menu->title() + " ▸ " + item->text()));
        letters << letter;
      }
    }
  }

  // A menu's Alt+letter would take the key from a control whose caption
  // names the same letter.
  void menuMnemonicsLeaveTheControlsAlone() {
    QList<QKeySequence> menuKeys;
    for (QAction* menu : form().menuBar->actions()) {
      const QKeySequence key = QKeySequence::mnemonic(menu->text());
      QVERIFY2(!key.isEmpty(), qPrintable(menu->text()));
      QVERIFY2(!menuKeys.contains(key), qPrintable(menu->text()));
      menuKeys << key;
    }
    QStringList captions;
    for (auto* button : form().dialogArea->findChildren<QAbstractButton*>())
      captions << button->text();
    for (auto* group : form().dialogArea->findChildren<QGroupBox*>()) captions << group->title();
    for (auto* label : form().dialogArea->findChildren<QLabel*>()) captions << label->text();
    for (const QString& caption : captions) {
      const QKeySequence key = QKeySequence::mnemonic(caption);
      QVERIFY2(key.isEmpty() || !menuKeys.contains(key), qPrintable(caption));
    }
  }

  // The menu bar sits at the top, the generator row below it, and below
  // that the dialog area, which keeps its size and holds every control, each
  // where the control table puts it (main_window_test).
  void dialogAreaIsBelowTheMenuBarAndTheGenerators() {
    showWindow();
    const QRect menu = form().menuBar->geometry();
    const QRect row = form().generatorRow->geometry();
    QVERIFY(menu.height() > 0);
    QVERIFY(row.height() > 0);
    QCOMPARE(menu.topLeft(), QPoint(0, 0));
    QCOMPARE(menu.width(), TForm1::kDialogAreaSize.width());
    QCOMPARE(row, QRect(0, menu.height(), TForm1::kDialogAreaSize.width(), row.height()));
    QCOMPARE(form().dialogArea->geometry(),
             QRect(QPoint(0, menu.height() + row.height()), TForm1::kDialogAreaSize));
    QCOMPARE(form().size(), TForm1::kDialogAreaSize + QSize(0, menu.height() + row.height()));
    QCOMPARE(form().minimumSize(), form().maximumSize());
    for (QWidget* child : form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow()) continue;
      QVERIFY2(
          child == form().menuBar || child == form().generatorRow || child == form().dialogArea,
          qPrintable(child->objectName()));
    }
    const QRect area(QPoint(0, 0), TForm1::kDialogAreaSize);
    for (QWidget* control : form().dialogArea->findChildren<QWidget*>()) {
      // Qt's own parts of a control (a scroll area's viewport) are its business.
      if (control->isWindow() || control->objectName().isEmpty() ||
          control->objectName().startsWith(QStringLiteral("qt_")))
        continue;
      const QRect placed(control->mapTo(form().dialogArea, QPoint(0, 0)), control->size());
      QVERIFY2(area.contains(placed), qPrintable(control->objectName()));
    }
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::MainMenuTest)
#include "main_menu_test.moc"
