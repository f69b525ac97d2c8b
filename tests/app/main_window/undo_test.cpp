// Undo and redo of every kind of change, and play on change.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <functional>

#include "debug/debug_window.h"
#include "main_window/play_on_change.h"
#include "numeric_mode.h"
#include "support/files.h"
#include "support/record_builders.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

using Change = std::function<void(TForm1&)>;

// Each slot gets a fresh Windows from init, while the temporary directory lives as long as the
// test object; observe overwrites observed.vrt on every call.
class UndoTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  QUndoStack& stack() { return *form().undoStack(); }

  // What a person could observe of the parameters: the saved patch and the
  // sound a Generate renders from them. Save and Generate add the fine
  // offsets to the record and take them off again, which can leave a
  // rounding trace; the state is put back so that observing changes nothing.
  struct Observed {
    test::Bytes patch;
    test::Bytes image;
    ControlModel window;
  };
  Observed observe() {
    const QString file = dir.filePath(QStringLiteral("observed.vrt"));
    // Save writes to the fixed file without asking, so the saved bytes can be read back below.
    form().saveDialog = [file] { return file; };
    // The window is captured before Save and Generate so that setWindowState can put back any
    // rounding trace they leave.
    const ControlModel window = form().windowState();
    // Saving rounds under the process's arithmetic mode, which the last
    // render sets and which is no parameter: observe under one mode.
    setNumericMode(NumericMode::StartUp);
    form().saveButton->click();
    form().generateButton->click();
    form().setWindowState(window);
    return {test::readFile(file.toStdString()), test::bytesOf(form().images().image()), window};
  }
  // On a failure, QVERIFY records it and returns only from this helper; the calling test then
  // carries on.
  static void compare(const Observed& a, const Observed& b) {
    QVERIFY(a.patch == b.patch);
    QVERIFY(a.image == b.image);
    QVERIFY(a.window == b.window);
  }

  // A state away from the start, so that each change has something to undo.
  void setUpSomeParameters() {
    form().noteGrid->setCurrentCell(0, 0);
    QTest::keyClick(form().noteGrid, 'e');
    form().startFilterFreqSlider->setValue(40);
    form().startFilterFreqFineSlider->setValue(123);
    form().volumeSlider->setValue(2000);
    form().echoFeedbackSlider->setValue(300);
    form().stepBoxes[0]->click();
  }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    // Save WAV gets an answer without a prompt; cases that need a real WAV file install their own
    // path.
    form().saveWavDialog = [] { return QString(); };
  }
  void cleanup() { w.reset(); }

  // Each row pairs one change with the text the undo stack must show for it; the test also uses
  // that text to pick extra setup.
  void undoOfEachChangeRestoresEverythingExactly_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("name");
    QTest::newRow("slider") << Change([](TForm1& f) { f.volumeSlider->setValue(1234); })
                            << "volume";
    QTest::newRow("fine slider") << Change([](TForm1& f) {
      f.filterFreqBaseFineSlider->setValue(777);
    }) << "filter freq base (fine)";
    QTest::newRow("edit field") << Change([](TForm1& f) {
      QTest::keyClicks(f.loopIterationsEdit, "2");
    }) << "loop iterations";
    QTest::newRow("wave list") << Change([](TForm1& f) {
      f.waveTypeList->setCurrentIndex(1);
      emit f.waveTypeList->activated(1);
    }) << "wave type";
    QTest::newRow("flanger") << Change([](TForm1& f) { f.flangerBox->click(); }) << "flanger";
    QTest::newRow("step box") << Change([](TForm1& f) { f.stepBoxes[5]->click(); }) << "step box";
    QTest::newRow("note grid key") << Change([](TForm1& f) {
      f.noteGrid->setCurrentCell(4, 0);
      QTest::keyClick(f.noteGrid, 't');
    }) << "notes";
    QTest::newRow("mode") << Change([](TForm1& f) { f.modeGroup->button(1)->click(); }) << "mode";
    QTest::newRow("note hold") << Change([](TForm1& f) { f.noteHoldSlider->setValue(9); })
                               << "note hold";
  }
  void undoOfEachChangeRestoresEverythingExactly() {
    QFETCH(Change, change);
    QFETCH(QString, name);
    setUpSomeParameters();
    // These two rows switch to mode 1 first, so their change is made in MELKO mode.
    if (name == "flanger" || name == "note hold") form().modeGroup->button(1)->click();
    const Observed before = observe();
    // The count is taken after the setup and the mode click, so exactly one new step must come
    // from the change.
    const int steps = stack().count();
    change(form());
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(stack().undoText(), name);
    // The change has to move the window state, or undoing it would prove nothing.
    QVERIFY(!(form().windowState() == before.window));
    const Observed changed = observe();
    // The log is captured before undo so the test can check that undo adds nothing to it.
    const QString log = w->debug->logText();
    stack().undo();
    QCOMPARE(w->debug->logText(), log);
    // Undo must give back exactly the patch, sound and window seen before the change, and redo
    // exactly those seen after it.
    compare(observe(), before);
    stack().redo();
    compare(observe(), changed);
    // No case may raise an error message at any point.
    QCOMPARE(w->errors, QStringList());
  }

  void loadIsOneStepAndUndoesExactly() {
    setUpSomeParameters();
    const Observed before = observe();
    const QString file = dir.filePath(QStringLiteral("other.vrt"));
    // A saw VORT record is written to disk, and the open dialog is made to answer with its path.
    test::writeRecordFile(file.toStdString(), test::sawVortRecord());
    form().openDialog = [file] { return file; };
    const int steps = stack().count();
    form().loadButton->click();
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Load"));
    const Observed loaded = observe();
    stack().undo();
    compare(observe(), before);
    stack().redo();
    compare(observe(), loaded);
    const QString second = dir.filePath(QStringLiteral("second.vrt"));
    test::writeRecordFile(second.toStdString(), test::shapedVortRecord());
    form().openDialog = [second] { return second; };
    form().loadButton->click();
    QCOMPARE(stack().count(), steps + 2);  // two loads are two steps
  }

  void aDragIsOneStep() {
    const Observed before = observe();
    // Sixty setValue calls on one slider merge into a single step; a change on another slider
    // starts a second one. Two undos then return to the start.
    for (int position = 1; position <= 60; ++position) form().volumeSlider->setValue(position);
    QCOMPARE(stack().count(), 1);
    form().echoFeedbackSlider->setValue(5);
    QCOMPARE(stack().count(), 2);
    stack().undo();
    stack().undo();
    compare(observe(), before);
  }

  // Two changes of one control with one action of the user between them,
  // and nothing else: Generate, Save and Save WAV each end the run, so undo
  // takes the second change back alone (the sound or file in between came
  // from the first); with no action the two stay one step.
  void anActionOfTheUserEndsARunOfChanges_data() {
    QTest::addColumn<Change>("action");
    QTest::addColumn<int>("steps");
    // With no action between them, the two volume changes stay one step; each of the other rows
    // expects two.
    QTest::newRow("no action") << Change([](TForm1&) {}) << 1;
    QTest::newRow("Generate") << Change([](TForm1& f) { f.generateButton->click(); }) << 2;
    QTest::newRow("Generate key") << Change([](TForm1& f) {
      QChar z = u'z';
      f.FormKeyPress(&f, z);
    }) << 2;
    QTest::newRow("Save") << Change([](TForm1& f) { f.saveButton->click(); }) << 2;
    QTest::newRow("Save WAV") << Change([](TForm1& f) { f.saveWavButton->click(); }) << 2;
  }
  void anActionOfTheUserEndsARunOfChanges() {
    QFETCH(Change, action);
    QFETCH(int, steps);
    const Observed before = observe();  // also a sound for Save WAV
    const QString patch = dir.filePath(QStringLiteral("between.vrt"));
    const QString wav = dir.filePath(QStringLiteral("between.wav"));
    // Save and Save WAV are pointed at files in the temporary directory so they write without
    // asking.
    form().saveDialog = [patch] { return patch; };
    form().saveWavDialog = [wav] { return wav; };

    form().volumeSlider->setValue(10);
    action(form());
    // Captured after the action and before the second change; this is where the first undo must
    // land when the run was split.
    const ControlModel between = form().windowState();
    form().volumeSlider->setValue(20);

    QCOMPARE(stack().count(), steps);
    stack().undo();
    // The first undo takes back only the change to 20, leaving the window at the value 10 that the
    // action saw.
    if (steps == 2) {
      QVERIFY(form().windowState() == between);
      QCOMPARE(form().volumeSlider->value(), 10);
      stack().undo();
    }
    // Whatever the row, the whole run has now been undone, so nothing is left on the stack.
    QVERIFY(!stack().canUndo());
    compare(observe(), before);
    QCOMPARE(w->errors, QStringList());
  }
  void aRenderOfPlayOnChangeKeepsADragOneStep() {
    // The spy counts the render requests; the play-on-change menu action is triggered to turn the
    // feature on.
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    form().findChild<QAction*>(QStringLiteral("soundPlayOnChange"))->trigger();
    form().volumeSlider->setValue(10);
    // The automatic render may take up to five seconds; it is no action of the user, so the change
    // to 20 merges into the same step.
    QTRY_COMPARE_WITH_TIMEOUT(generated.count(), 1, 5000);
    form().volumeSlider->setValue(20);
    QCOMPARE(stack().count(), 1);
  }

  void aChangeBackToWhereItBeganIsNoStep() {
    form().volumeSlider->setValue(10);
    // The volume slider starts at 0, so going to 10 and back to 0 leaves no step at all.
    form().volumeSlider->setValue(0);
    QVERIFY(!stack().canUndo());
  }

  void aNewChangeClearsRedo() {
    form().volumeSlider->setValue(10);
    form().echoFeedbackSlider->setValue(10);
    // Undo takes back the echo feedback change; the new step box change must then clear redo,
    // leaving that slider at its undone 0.
    stack().undo();
    QVERIFY(stack().canRedo());
    form().stepBoxes[1]->click();
    QVERIFY(!stack().canRedo());
    QCOMPARE(form().echoFeedbackSlider->value(), 0);
  }

  void editMenuNamesTheStepAndItsKeysWork() {
    // The window must be shown and active for the key sequences below to reach the edit menu's
    // shortcuts.
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    form().volumeSlider->setValue(10);
    auto* undo = form().findChild<QAction*>(QStringLiteral("editUndo"));
    auto* redo = form().findChild<QAction*>(QStringLiteral("editRedo"));
    // The menu text is built from the stack's step name, here "volume".
    QCOMPARE(undo->text(), QStringLiteral("&Undo volume"));
    QVERIFY(!redo->isEnabled());
    form().startFilterFreqSlider->setFocus();
    // Focus sits on another slider, which has no undo of its own, so Ctrl+Z reaches the program's
    // undo; Ctrl+Shift+Z and Ctrl+Y each redo.
    QTest::keySequence(form().startFilterFreqSlider, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(form().volumeSlider->value(), 0);
    QCOMPARE(redo->text(), QStringLiteral("&Redo volume"));
    QTest::keySequence(form().startFilterFreqSlider,
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(form().volumeSlider->value(), 10);
    stack().undo();
    QTest::keySequence(form().startFilterFreqSlider, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(form().volumeSlider->value(), 10);
  }

  // Ctrl+Z in an edit field with the focus is the field's own text undo.
  void anEditFieldKeepsItsOwnUndo() {
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    form().volumeSlider->setValue(10);
    form().strangeByteEdit->setFocus();
    QTest::keyClicks(form().strangeByteEdit, QStringLiteral("5"));
    // Typing 5 into the field, which starts as "0", gives "05".
    QCOMPARE(form().strangeByteEdit->text(), QStringLiteral("05"));
    QTest::keySequence(form().strangeByteEdit, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The field's own undo restores "0" without touching the program's stack: cVal2 stays 0,
    // nothing can be redone, and the volume change survives.
    QCOMPARE(form().strangeByteEdit->text(), QStringLiteral("0"));
    QCOMPARE(form().state().working.cVal2, 0);
    QVERIFY(!stack().canRedo());
    QCOMPARE(form().volumeSlider->value(), 10);
  }

  // The first MELKO render switches the arithmetic, and a VORT render then
  // sounds different; undoing back to before it brings the sound back.
  void undoBringsBackTheArithmeticOfTheSound() {
    const QString file = dir.filePath(QStringLiteral("saw.vrt"));
    test::writeRecordFile(file.toStdString(), test::sawVortRecord());
    form().openDialog = [file] { return file; };
    // The saw record is loaded and rendered in the starting arithmetic to get the reference sound.
    form().loadButton->click();
    form().generateButton->click();
    const test::Bytes before = test::bytesOf(form().images().image());
    form().modeGroup->button(static_cast<int>(PatchKind::Melko))->click();
    form().generateButton->click();
    // The MELKO render has switched the process's arithmetic mode, and the switch persists into
    // the following VORT render.
    QCOMPARE(numericMode(), NumericMode::TruncatingSingle);
    form().modeGroup->button(static_cast<int>(PatchKind::Vort))->click();
    form().generateButton->click();
    const test::Bytes switched = test::bytesOf(form().images().image());
    QVERIFY(switched != before);  // the same parameters

    // Back to MELKO mode, then back to VORT mode before the MELKO render.
    stack().undo();
    stack().undo();
    // Undoing the two mode clicks must also restore the starting arithmetic, so the next render
    // matches the reference exactly.
    QCOMPARE(numericMode(), NumericMode::StartUp);
    form().generateButton->click();
    QVERIFY(test::bytesOf(form().images().image()) == before);
    stack().redo();
    stack().redo();
    // Redoing both clicks brings back the switched arithmetic and, with it, the switched sound.
    QCOMPARE(numericMode(), NumericMode::TruncatingSingle);
    form().generateButton->click();
    QVERIFY(test::bytesOf(form().images().image()) == switched);
    QCOMPARE(w->errors, QStringList());
  }

  void playOnChangeRendersOnceAfterTheQuiet() {
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    form().volumeSlider->setValue(100);
    // Waiting twice the quiet interval gives a render every chance to happen; none must, since the
    // feature starts off.
    QTest::qWait(2 * PlayOnChange::kQuietMilliseconds);
    QCOMPARE(generated.count(), 0);  // off at start

    form().findChild<QAction*>(QStringLiteral("soundPlayOnChange"))->trigger();
    QVERIFY(form().playOnChange()->isOn());
    // Seven changes from 200 to 260, made inside one quiet interval, must lead to exactly one
    // render.
    for (int position = 200; position <= 260; position += 10)
      form().volumeSlider->setValue(position);
    QTRY_COMPARE_WITH_TIMEOUT(generated.count(), 1, 5000);
    // After a further quiet spell, the count must still be one.
    QTest::qWait(2 * PlayOnChange::kQuietMilliseconds);
    QCOMPARE(generated.count(), 1);
    const test::Bytes played = test::bytesOf(form().images().image());
    QChar z = u'z';
    // The z key renders at once, with no wait needed, and since no parameter changed the image
    // must match the one already played.
    form().FormKeyPress(&form(), z);
    QCOMPARE(generated.count(), 2);
    QVERIFY(test::bytesOf(form().images().image()) == played);
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::UndoTest)
#include "undo_test.moc"
