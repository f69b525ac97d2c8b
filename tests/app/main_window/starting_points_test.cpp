// File > Examples, Edit > Randomize, Repeat last randomize and Mutate: each
// is a Load of a patch, one undo step, and with play on change a sound.
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <cstring>
#include <functional>

#include "debug/debug_window.h"
#include "main_window/play_on_change.h"
#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "program_info.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "startup/examples_folder.h"
#include "support/files.h"
#include "support/qt_adapters.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

using Action = std::function<void(TForm1&)>;

namespace {

// The texts the note grid holds.
QStringList gridTexts(const QTableWidget& grid) {
  QStringList texts;
  for (int row = 0; row < grid.rowCount(); ++row)
    for (int column = 0; column < grid.columnCount(); ++column)
      texts << (grid.item(row, column) != nullptr ? grid.item(row, column)->text() : QString());
  return texts;
}

// What the screen shows of the area, against what it draws of its content
// now: a control that was not told of its new content still shows the old.
// The names of the controls that differ.
QStringList staleControls(QWidget& window, QWidget& area) {
  QCoreApplication::processEvents();
  const QRect shown(area.mapTo(&window, QPoint(0, 0)), area.size());
  const QImage screen =
      window.screen()
          ->grabWindow(window.winId(), shown.x(), shown.y(), shown.width(), shown.height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
  const QImage drawn = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (screen.size() != drawn.size()) return {QStringLiteral("the whole area")};
  QStringList stale;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (screen.pixel(x, y) == drawn.pixel(x, y)) continue;
      // The named control, not its parts (the grid's viewport).
      const QWidget* control = area.childAt(x, y);
      while (control != nullptr && (control->objectName().isEmpty() ||
                                    control->objectName().startsWith(QStringLiteral("qt_"))))
        control = control->parentWidget();
      const QString name =
          control != nullptr ? control->objectName() : QStringLiteral("the area itself");
      if (!stale.contains(name)) stale << name;
    }
  }
  return stale;
}

}  // namespace

class StartingPointsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  QUndoStack& stack() { return *form().undoStack(); }
  static QString examples() { return QStringLiteral(VORTSG_SOURCE_EXAMPLES); }

  QAction* action(const char* name) {
    return form().findChild<QAction*>(QString::fromLatin1(name));
  }
  // The submenu's items as it shows them when opened.
  static QList<QAction*> itemsOf(QAction* submenu) {
    emit submenu->menu()->aboutToShow();
    return submenu->menu()->actions();
  }
  static QAction* itemNamed(QAction* submenu, const QString& text) {
    for (QAction* item : itemsOf(submenu))
      if (item->text().remove(u'&') == text) return item;
    return nullptr;
  }

  // What Save writes now, and the whole window state; saving changes neither.
  struct Observed {
    test::Bytes patch;
    ControlModel window;
  };
  Observed observe() {
    const QString file = dir.filePath(QStringLiteral("observed.vrt"));
    form().saveDialog = [file] { return file; };
    const ControlModel window = form().windowState();
    form().saveButton->click();
    form().setWindowState(window);
    return {test::readFile(file.toStdString()), window};
  }

  // Seed of the last line of the log that starts with the prefix.
  std::uint64_t loggedSeed(const QString& prefix) {
    const QStringList lines = w->debug->logText().split(QStringLiteral("\r\n"));
    const QRegularExpression seed(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                  QStringLiteral(", seed (\\d+)"));
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
      if (auto match = seed.match(*line); match.hasMatch()) return match.captured(1).toULongLong();
    qWarning() << "no seed line for" << prefix;
    return 0;
  }
  int linesStartingWith(const QString& prefix) {
    return static_cast<int>(w->debug->logText()
                                .split(QStringLiteral("\r\n"))
                                .filter(QRegularExpression(QStringLiteral("^") + prefix))
                                .size());
  }

  void selectMode(PatchKind mode) { form().modeGroup->button(static_cast<int>(mode))->click(); }

  bool shownAsDrawn() {
    const QStringList stale = staleControls(form(), *form().dialogArea);
    if (!stale.isEmpty()) qWarning() << "the screen shows old content of" << stale;
    return stale.isEmpty();
  }

  // Generate in MELKO mode, as Z would: the render switches the arithmetic
  // to truncating single precision for good. The mode selected stays.
  void renderMelko() {
    const PatchKind mode = form().state().CurrentMode;
    if (mode != PatchKind::Melko) selectMode(PatchKind::Melko);
    QTest::mouseClick(form().generateButton, Qt::LeftButton);
    if (mode != PatchKind::Melko) selectMode(mode);
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(numericMode(), NumericMode::TruncatingSingle);
  }
  // The parameters a load puts in place, and where it puts the sliders.
  static void compareLoaded(const ControlModel& got, const ControlModel& want) {
    const ProgramState& p = got.parameters;
    const ProgramState& q = want.parameters;
    QCOMPARE(p.CurrentMode, q.CurrentMode);
    QCOMPARE(test::recordDifference(p.working, q.working), QString());
    if (p.CurrentMode == PatchKind::Melko)
      QCOMPARE(test::recordDifference(p.melko, q.melko), QString());
    QVERIFY(std::memcmp(&p.FineOffsets, &q.FineOffsets, sizeof p.FineOffsets) == 0);
    QCOMPARE(p.envelope.NoteHoldPos, q.envelope.NoteHoldPos);
    QCOMPARE(p.envelope.NoteReleasePos, q.envelope.NoteReleasePos);
    QCOMPARE(got.sliderPositions, want.sliderPositions);
  }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    form().examplesFolder = examples();
    form().saveWavDialog = [] { return QString(); };
  }
  void cleanup() { w.reset(); }

  // Where the examples are found, relative to the program's folder.
  void examplesFolderNextToTheProgramOrInstalled_data() {
    QTest::addColumn<bool>("buildTree");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("found");
    QTest::newRow("build tree") << true << false << "build";
    QTest::newRow("installed") << false << true << "installed";
    QTest::newRow("both: the build tree's") << true << true << "build";
    QTest::newRow("neither") << false << false << "";
  }
  void examplesFolderNextToTheProgramOrInstalled() {
    QFETCH(bool, buildTree);
    QFETCH(bool, installed);
    QFETCH(QString, found);
    const QTemporaryDir installation;
    const QDir program(installation.filePath(QStringLiteral("prefix/bin")));
    QVERIFY(QDir().mkpath(program.path()));
    const QString build = program.filePath(QStringLiteral("examples"));
    const QString installedAt = QDir::cleanPath(program.filePath(kExamplesFromProgram));
    if (buildTree) QVERIFY(QDir().mkpath(build));
    if (installed) QVERIFY(QDir().mkpath(installedAt));
    const QString want = found == "build"       ? QFileInfo(build).canonicalFilePath()
                         : found == "installed" ? QFileInfo(installedAt).canonicalFilePath()
                                                : QString();
    QCOMPARE(examplesFolder(program.path()), want);
    QVERIFY(installedAt.startsWith(installation.path()));
  }

  void examplesMenuListsThePatchesOnly() {
    const QList<QAction*> items = itemsOf(action("fileExamples"));
    const QStringList patches = examplePatches(examples());
    QVERIFY(patches.size() >= 20);
    QCOMPARE(items.size(), patches.size());
    for (int i = 0; i < items.size(); ++i)
      QCOMPARE(items[i]->text(), QFileInfo(patches[i]).fileName());
    QVERIFY(!patches.join(u' ').contains(QStringLiteral("README")));

    form().examplesFolder = dir.path();  // holds no patch
    const QList<QAction*> none = itemsOf(action("fileExamples"));
    QCOMPARE(none.size(), 1);
    QVERIFY(!none[0]->isEnabled());
  }

  // Choosing an example is loading its file with Load (the same log, window
  // and undo step) and then Generate: it plays at once.
  void anExampleOpensAsALoadOfItsFile_data() {
    QTest::addColumn<QString>("path");
    for (const QString& path : examplePatches(examples()))
      QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
  }
  void anExampleOpensAsALoadOfItsFile() {
    QFETCH(QString, path);
    auto other = std::make_unique<Windows>();
    Windows& loaded = *other;
    loaded.form->openDialog = [path] { return path; };
    loaded.form->loadButton->click();

    const Observed before = observe();
    const QString log = w->debug->logText();
    itemNamed(action("fileExamples"), QFileInfo(path).fileName())->trigger();
    QCOMPARE(w->errors, QStringList());
    const QString added = w->debug->logText().mid(log.size());
    QCOMPARE(added.left(loaded.debug->logText().size()), loaded.debug->logText());
    QVERIFY(added.mid(loaded.debug->logText().size()).startsWith(QStringLiteral("Generating ")));
    QVERIFY(form().statusText().startsWith(QStringLiteral("Generated in: ")));
    QVERIFY(form().images().RenderByteCount() > 0);
    QVERIFY(form().windowState() == loaded.form->windowState());
    const test::Bytes saved = observe().patch;
    QVERIFY2(saved == test::readFile(path.toStdString()), "saved again, it is its file");
    std::swap(w, other);
    QVERIFY(observe().patch == saved);
    std::swap(w, other);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Load"));
    stack().undo();
    const Observed undone = observe();
    QVERIFY(undone.patch == before.patch);
    QVERIFY(undone.window == before.window);
  }

  void randomizeDrawsTheSeedsPatchAndUndoesInOneStep_data() {
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<int>("category");
    for (const PatchKind mode : kPatchKinds)
      for (const CategoryInfo& info : categories())
        QTest::addRow("%s %s", mode == PatchKind::Vort ? "VORT" : "MELKO", info.name.data())
            << static_cast<int>(mode) << static_cast<int>(info.category);
  }
  void randomizeDrawsTheSeedsPatchAndUndoesInOneStep() {
    QFETCH(int, modeIndex);
    const auto mode = static_cast<PatchKind>(modeIndex);
    QFETCH(int, category);
    const CategoryInfo& info = infoOf(static_cast<Category>(category));
    const QString name = QString::fromUtf8(info.name.data(), info.name.size());
    selectMode(mode);
    const Observed before = observe();
    const int steps = stack().count();

    // The draw alone: the menu's item also plays it (generators_test).
    form().runHandler([&] { form().randomize(static_cast<Category>(category)); });
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("randomize ") + name);
    QCOMPARE(form().state().CurrentMode, mode);
    const Observed drawn = observe();
    QVERIFY(!(drawn.window == before.window));
    // The same seed draws the same patch, and the window shows it as it is.
    const std::uint64_t seed = loggedSeed(QStringLiteral("randomize ") + name);
    const Patch patch = drawPatch(static_cast<Category>(category), mode, seed);
    QVERIFY(drawn.patch == test::bytesOf(mode == PatchKind::Melko ? recordBytes(patch.melko)
                                                                  : recordBytes(patch.vort)));
    QVERIFY(w->debug->logText().contains(
        QStringLiteral("--random %1 --seed %2 OUT.%3")
            .arg(name)
            .arg(seed)
            .arg(mode == PatchKind::Melko ? QStringLiteral("mlk") : QStringLiteral("vrt"))));

    stack().undo();
    const Observed undone = observe();
    QVERIFY(undone.patch == before.patch);
    QVERIFY(undone.window == before.window);
    stack().redo();
    QVERIFY(observe().window == drawn.window);
  }

  void repeatDrawsTheLastCategoryFromANewSeed() {
    QAction* repeat = action("editRepeatRandomize");
    QVERIFY(!repeat->isEnabled());
    QCOMPARE(repeat->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    itemNamed(action("editRandomize"), QStringLiteral("Laser/shoot"))->trigger();
    QVERIFY(repeat->isEnabled());
    const std::uint64_t first = loggedSeed(QStringLiteral("randomize laser"));
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    form().startFilterFreqSlider->setFocus();
    QTest::keySequence(form().startFilterFreqSlider, repeat->shortcut());
    QCOMPARE(linesStartingWith(QStringLiteral("randomize laser, seed ")), 2);
    QVERIFY(loggedSeed(QStringLiteral("randomize laser")) != first);
    QCOMPARE(stack().count(), 2);
    QCOMPARE(stack().undoText(), QStringLiteral("randomize laser"));
    QCOMPARE(w->errors, QStringList());
  }

  void mutateMovesThePatchKeepsTheModeAndUndoesInOneStep_data() {
    QTest::addColumn<QString>("example");
    QTest::newRow("VORT laser") << "laser.vrt";
    QTest::newRow("MELKO coin") << "coin.mlk";
    QTest::newRow("VORT arpeggio") << "arpeggio.vrt";
    QTest::newRow("MELKO tune") << "tune.mlk";
  }
  void mutateMovesThePatchKeepsTheModeAndUndoesInOneStep() {
    QFETCH(QString, example);
    form().openPatch(QDir(examples()).filePath(example));
    const PatchKind mode = form().state().CurrentMode;
    const Observed before = observe();
    QCOMPARE(action("editMutate")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    // The move alone: the menu's item also plays it (generators_test).
    form().runHandler([this] { form().mutate(); });
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(stack().count(), 2);
    QCOMPARE(stack().undoText(), QStringLiteral("mutate"));
    QCOMPARE(form().state().CurrentMode, mode);
    const Observed moved = observe();
    QVERIFY(!(moved.window == before.window));
    // The move is the engine's for the logged seed, from the patch Save wrote.
    const QString start = dir.filePath(QStringLiteral("start.") + QFileInfo(example).suffix());
    test::writeFile(start.toStdString(), before.patch);
    const Patch want =
        mutatePatch(readPatchFile(QFile::encodeName(start).toStdString()), loggedSeed("mutate"));
    QVERIFY(moved.patch == test::bytesOf(mode == PatchKind::Melko ? recordBytes(want.melko)
                                                                  : recordBytes(want.vort)));
    stack().undo();
    const Observed undone = observe();
    QVERIFY(undone.patch == before.patch);
    QVERIFY(undone.window == before.window);
  }

  // The first MELKO render leaves the arithmetic truncating, for the sound of
  // the next Generate; a Load after it still puts in place what it puts in
  // place in a freshly started program, so Save writes the file again, and
  // a patch saved then loads and saves again to the same bytes.
  void anExampleLoadsAsInAFreshProgramAfterAMelkoRender_data() {
    anExampleOpensAsALoadOfItsFile_data();
  }
  void anExampleLoadsAsInAFreshProgramAfterAMelkoRender() {
    QFETCH(QString, path);
    const QString alarm = QDir(examples()).filePath(QStringLiteral("alarm.mlk"));
    auto fresh = std::make_unique<Windows>();
    fresh->form->openPatch(alarm);
    fresh->form->openPatch(path);
    QCOMPARE(fresh->errors, QStringList());
    const ControlModel want = fresh->form->windowState();
    // Loaded again, a slider that stays leaves its value as loaded.
    fresh->form->openPatch(path);
    const ControlModel wantAgain = fresh->form->windowState();

    form().openPatch(alarm);
    renderMelko();
    form().openPatch(path);
    QCOMPARE(w->errors, QStringList());
    compareLoaded(form().windowState(), want);
    const test::Bytes file = test::readFile(path.toStdString());
    QVERIFY2(observe().patch == file, "saved again, it is its file");
    const QString saved = dir.filePath(QStringLiteral("saved.") + QFileInfo(path).suffix());
    test::writeFile(saved.toStdString(), file);
    form().openPatch(saved);
    compareLoaded(form().windowState(), wantAgain);
    QVERIFY2(observe().patch == file, "loaded and saved once more, it is still its file");
    QCOMPARE(numericMode(), NumericMode::TruncatingSingle);
  }

  // A draw after a MELKO render is the patch its logged command draws, and a
  // move is the engine's from the patch Save writes, the loaded file's.
  void randomizeAndMutateAfterAMelkoRenderDrawTheEnginesPatch_data() {
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<int>("category");  // -1: Mutate
    for (const PatchKind mode : kPatchKinds) {
      const char* name = mode == PatchKind::Vort ? "VORT" : "MELKO";
      const int index = static_cast<int>(mode);
      for (const CategoryInfo& info : categories())
        QTest::addRow("%s %s", name, info.name.data()) << index << static_cast<int>(info.category);
      QTest::addRow("%s mutate", name) << index << -1;
    }
  }
  void randomizeAndMutateAfterAMelkoRenderDrawTheEnginesPatch() {
    QFETCH(int, modeIndex);
    const auto mode = static_cast<PatchKind>(modeIndex);
    QFETCH(int, category);
    const QString example =
        QDir(examples())
            .filePath(mode == PatchKind::Melko ? QStringLiteral("alarm.mlk")
                                               : QStringLiteral("acid-bass.vrt"));
    form().openPatch(example);
    renderMelko();
    Patch want;
    if (category < 0) {
      form().mutate();
      want = mutatePatch(readPatchFile(QFile::encodeName(example).toStdString()),
                         loggedSeed(QStringLiteral("mutate")));
    } else {
      const CategoryInfo& info = infoOf(static_cast<Category>(category));
      form().randomize(info.category);
      want = drawPatch(info.category, mode,
                       loggedSeed(QStringLiteral("randomize ") +
                                  QString::fromUtf8(info.name.data(), info.name.size())));
    }
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(form().state().CurrentMode, mode);
    QVERIFY(observe().patch == test::bytesOf(mode == PatchKind::Melko ? recordBytes(want.melko)
                                                                      : recordBytes(want.vort)));
    QCOMPARE(numericMode(), NumericMode::TruncatingSingle);
  }

  // With play on change, each way to a new state sounds once, as Z would.
  void playOnChangeFollowsEveryWholeStateChange_data() {
    QTest::addColumn<Action>("act");
    QTest::newRow("example") << Action(
        [](TForm1& f) { f.openPatch(QDir(examples()).filePath(QStringLiteral("siren.vrt"))); });
    QTest::newRow("undo") << Action([](TForm1& f) { f.undoStack()->undo(); });
    QTest::newRow("redo") << Action([](TForm1& f) {
      f.undoStack()->undo();
      f.undoStack()->redo();
    });
    QTest::newRow("randomize") << Action([](TForm1& f) { f.randomize(Category::Blip); });
    QTest::newRow("mutate") << Action([](TForm1& f) { f.mutate(); });
  }
  void playOnChangeFollowsEveryWholeStateChange() {
    QFETCH(Action, act);
    form().openPatch(QDir(examples()).filePath(QStringLiteral("coin.mlk")));
    form().playOnChange()->setOn(true);
    QSignalSpy generated(&form(), &TForm1::generateRequested);

    act(form());
    const ControlModel state = form().windowState();
    QTRY_COMPARE_WITH_TIMEOUT(generated.count(), 1, 5000);
    QTest::qWait(2 * PlayOnChange::kQuietMilliseconds);
    QCOMPARE(generated.count(), 1);
    QCOMPARE(w->errors, QStringList());
    const test::Bytes played = test::bytesOf(form().images().image());
    // Z in the same state, arithmetic included: the first MELKO render
    // switches it, so a second one would start from another.
    form().playOnChange()->setOn(false);
    form().setWindowState(state);
    QChar z = u'z';
    form().FormKeyPress(&form(), z);
    QVERIFY(test::bytesOf(form().images().image()) == played);
  }

  // Every way to a whole new state shows it at once: the note grid and
  // every other control repaint, without waiting for a focus change.
  void theScreenShowsEachNewStateAtOnce_data() {
    QTest::addColumn<Action>("prepare");
    QTest::addColumn<Action>("act");
    const auto open = [](const char* name) {
      return
          [name](TForm1& f) { f.openPatch(QDir(examples()).filePath(QString::fromLatin1(name))); };
    };
    const Action nothing = [](TForm1&) {};
    QTest::newRow("example") << nothing << Action(open("coin.vrt"));
    QTest::newRow("load") << nothing << Action([](TForm1& f) {
      f.openDialog = [] { return QDir(examples()).filePath(QStringLiteral("coin.vrt")); };
      f.loadButton->click();
    });
    QTest::newRow("randomize") << nothing << Action([](TForm1& f) { f.randomize(Category::Blip); });
    QTest::newRow("mutate") << nothing << Action([](TForm1& f) {
      // Not every move takes a note along: until one does.
      const QStringList before = gridTexts(*f.noteGrid);
      for (int tries = 0; tries < 20 && gridTexts(*f.noteGrid) == before; ++tries) f.mutate();
    });
    QTest::newRow("undo") << Action(open("coin.vrt"))
                          << Action([](TForm1& f) { f.undoStack()->undo(); });
    QTest::newRow("redo") << Action([open](TForm1& f) {
      open("coin.vrt")(f);
      f.undoStack()->undo();
    }) << Action([](TForm1& f) { f.undoStack()->redo(); });
  }
  void theScreenShowsEachNewStateAtOnce() {
    QFETCH(Action, prepare);
    QFETCH(Action, act);
    form().openPatch(QDir(examples()).filePath(QStringLiteral("laser.vrt")));
    prepare(form());
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    QVERIFY(shownAsDrawn());
    const QStringList before = gridTexts(*form().noteGrid);

    act(form());
    QCOMPARE(w->errors, QStringList());
    QVERIFY(gridTexts(*form().noteGrid) != before);
    QVERIFY(shownAsDrawn());
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::StartingPointsTest)
#include "starting_points_test.moc"
