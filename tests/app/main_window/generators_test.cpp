// The generator row and the sounds that play as soon as they are drawn,
// moved or opened: what each way in does, that the row leaves the dialog
// area's focus and keys alone, the seed the status bar and Edit give, and
// the examples' descriptions in their menu.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>
#include <functional>

#include "main_window/generator_row.h"
#include "main_window/main_menu.h"
#include "main_window/play_on_change.h"
#include "startup/examples_folder.h"
#include "support/files.h"
#include "window_fixture.h"

namespace vortsg {

using Action = std::function<void(TForm1&)>;

class GeneratorsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  static QString examples() { return QStringLiteral(VORTSG_SOURCE_EXAMPLES); }
  static QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  }

  QAction* action(const QString& name) {
    auto* found = form().findChild<QAction*>(name);
    if (found == nullptr) qFatal("no menu item %s", qPrintable(name));
    return found;
  }
  QList<QToolButton*> rowButtons() { return form().generatorRow->findChildren<QToolButton*>(); }
  QToolButton* buttonOf(QAction* item) {
    for (QToolButton* button : rowButtons())
      if (button->defaultAction() == item) return button;
    return nullptr;
  }
  void showWindow() {
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
  }
  // The seed of the last draw or move in the log whose line starts with
  // the prefix.
  std::uint64_t loggedSeed(const QString& prefix) {
    const QStringList lines = w->debug->logText().split(QStringLiteral("\r\n"));
    const QRegularExpression seed(QStringLiteral("^(?:randomize \\w+|mutate), seed (\\d+)"));
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (!line->startsWith(prefix)) continue;
      if (auto match = seed.match(*line); match.hasMatch()) return match.captured(1).toULongLong();
    }
    return 0;
  }
  QString message() { return form().statusBar->currentMessage(); }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    form().examplesFolder = examples();
  }
  void cleanup() { w.reset(); }

  // Every category in menu order, then Mutate; each button is its menu item,
  // with Ctrl and a digit (Mutate keeps Ctrl+M) and a tip naming the key.
  void theRowShowsEachCategoryThenMutate() {
    const QList<QAction*> items = form().menuBar->generatorItems();
    QCOMPARE(items.size(), static_cast<qsizetype>(categories().size() + 1));
    QCOMPARE(rowButtons().size(), items.size());
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                              Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
    for (std::size_t i = 0; i < categories().size(); ++i) {
      QAction* item = items[static_cast<qsizetype>(i)];
      QCOMPARE(item->text(), text(categories()[i].title));
      QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | digits[i]));
      QVERIFY(buttonOf(item));
      QCOMPARE(buttonOf(item)->text(), item->text());
      QVERIFY(item->toolTip().contains(item->shortcut().toString(QKeySequence::NativeText)));
    }
    QCOMPARE(items.back(), action(QStringLiteral("editMutate")));
    QVERIFY(buttonOf(items.back())->toolTip().contains(QStringLiteral("Ctrl+M")));
    // Each button shows its whole text within the row.
    showWindow();
    for (QToolButton* button : rowButtons()) {
      QVERIFY(form().generatorRow->rect().contains(button->geometry()));
      QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
               qPrintable(button->text()));
    }
  }

  // The row takes no focus: a click leaves it where it was, Tab never
  // reaches the row, and the window's keys work on.
  void theRowLeavesFocusAndKeysAlone() {
    showWindow();
    for (QToolButton* button : rowButtons()) QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    form().startFilterFreqSlider->setFocus();
    QTest::mouseClick(rowButtons().front(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form().startFilterFreqSlider);
    QWidget* stop = form().startFilterFreqSlider;
    for (int i = 0; i < 100; ++i) {
      stop = stop->nextInFocusChain();
      QVERIFY2(!form().generatorRow->isAncestorOf(stop), qPrintable(stop->objectName()));
    }
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    QTest::keyClick(form().startFilterFreqSlider, 'z');
    QCOMPARE(generated.count(), 1);
  }

  // Each way to a new patch plays it at once, as Generate does, and says
  // what drew it.
  void eachWayPlaysAtOnce_data() {
    QTest::addColumn<Action>("act");
    QTest::addColumn<QString>("said");
    for (const CategoryInfo& info : categories()) {
      const Category category = info.category;
      QTest::addRow("button %s", info.name.data()) << Action([this, category](TForm1&) {
        buttonOf(action(randomizeItemName(category)))->click();
      }) << text(info.title) + QStringLiteral(", seed %1");
    }
    QTest::newRow("shortcut") << Action([this](TForm1& f) {
      showWindow();
      f.loopIterationsEdit->setFocus();
      QTest::keySequence(f.loopIterationsEdit, QKeySequence(Qt::CTRL | Qt::Key_0));
    }) << text(categories().back().title) + QStringLiteral(", seed %1");
    QTest::newRow("mutate") << Action([this](TForm1&) {
      buttonOf(action(QStringLiteral("editMutate")))->click();
    }) << QStringLiteral("Mutated, seed %1");
    QTest::newRow("repeat") << Action([this](TForm1& f) {
      f.randomize(Category::Jump);
      f.menuBar->refreshChecks();
      action(QStringLiteral("editRepeatRandomize"))->trigger();
    }) << QStringLiteral("Jump, seed %1");
    QTest::newRow("example") << Action([](TForm1& f) {
      f.openExample(QDir(examples()).filePath(QStringLiteral("coin.mlk")));
    }) << QString();
  }
  void eachWayPlaysAtOnce() {
    QFETCH(Action, act);
    QFETCH(QString, said);
    form().openPatch(QDir(examples()).filePath(QStringLiteral("laser.vrt")));
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    act(form());
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(generated.count(), 1);
    QVERIFY(form().images().RenderByteCount() > 0);
    QVERIFY(form().statusText().startsWith(QStringLiteral("Generated in: ")));
    const std::uint64_t seed = loggedSeed(QStringLiteral(""));
    QCOMPARE(message(), said.isEmpty() ? QString() : said.arg(seed));
    if (!said.isEmpty()) QVERIFY(seed != 0);
  }

  // With play on change the new patch still sounds once, not again when
  // the change has been quiet for a while.
  void playOnChangeDoesNotPlayItTwice() {
    form().playOnChange()->setOn(true);
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    buttonOf(action(randomizeItemName(Category::Laser)))->click();
    QCOMPARE(generated.count(), 1);
    QTest::qWait(3 * PlayOnChange::kQuietMilliseconds);
    QCOMPARE(generated.count(), 1);
  }

  // An example that does not load says why and plays nothing.
  void aFailedOpenPlaysNothing() {
    const QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.vrt"));
    test::writeFile(broken.toStdString(), test::Bytes{1, 2, 3});
    QSignalSpy generated(&form(), &TForm1::generateRequested);
    form().openExample(broken);
    QCOMPARE(w->errors.size(), 1);
    QCOMPARE(generated.count(), 0);
    QCOMPARE(form().images().RenderByteCount(), 0);
  }

  // The status bar names the draw until the patch or the status text
  // changes; Edit copies the command that draws it again.
  void theSeedIsShownAndItsCommandCopied() {
    QAction* copy = action(QStringLiteral("editCopyRandomizeCommand"));
    form().menuBar->refreshChecks();
    QVERIFY(!copy->isEnabled());
    action(randomizeItemName(Category::Laser))->trigger();
    const std::uint64_t seed = loggedSeed(QStringLiteral("randomize laser"));
    QCOMPARE(message(), QStringLiteral("Laser/shoot, seed %1").arg(seed));
    QVERIFY(copy->isEnabled());
    const QString command =
        QStringLiteral("vortsg-render --random laser --seed %1 OUT.vrt").arg(seed);
    QVERIFY(w->debug->logText().contains(QStringLiteral("(") + command + QStringLiteral(")")));

    // A mutation names its own seed; the command stays the last draw's.
    action(QStringLiteral("editMutate"))->trigger();
    QCOMPARE(message(),
             QStringLiteral("Mutated, seed %1").arg(loggedSeed(QStringLiteral("mutate"))));
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), command);

    // Generate's own text comes back with the next Generate, and an undo
    // leaves a patch the message does not describe.
    QChar z = u'z';
    form().FormKeyPress(&form(), z);
    QCOMPARE(message(), QString());
    QVERIFY(form().statusText().startsWith(QStringLiteral("Generated in: ")));
    action(QStringLiteral("editMutate"))->trigger();
    QVERIFY(!message().isEmpty());
    form().undoStack()->undo();
    QCOMPARE(message(), QString());
  }

  // Each example's tip is its line of the README beside it, so every
  // example has one; a folder without a README tips the file name.
  void examplesShowTheirDescriptions() {
    QAction* submenu = action(QStringLiteral("fileExamples"));
    emit submenu->menu()->aboutToShow();
    QVERIFY(submenu->menu()->toolTipsVisible());
    const QList<QAction*> items = submenu->menu()->actions();
    QCOMPARE(items.size(), examplePatches(examples()).size());
    for (QAction* item : items) {
      const QString tip = item->toolTip();
      QVERIFY2(tip.size() > 20 && tip != item->text() && !tip.contains(u'|'),
               qPrintable(item->text()));
    }
    QCOMPARE(items.front()->text(), QStringLiteral("acid-bass.vrt"));
    QVERIFY(items.front()->toolTip().startsWith(QStringLiteral("Bass line: ")));

    const QTemporaryDir dir;
    form().examplesFolder = dir.path();
    test::writeFile(dir.filePath(QStringLiteral("a.vrt")).toStdString(), test::Bytes(123));
    test::writeFile(dir.filePath(QStringLiteral("b c.mlk")).toStdString(), test::Bytes(103));
    emit submenu->menu()->aboutToShow();
    QCOMPARE(submenu->menu()->actions().front()->toolTip(), QStringLiteral("a.vrt"));
    const char readme[] =
        "| File | What it sounds like |\n|---|---|\n"
        "| a.vrt |  A short tick.  |\n"
        "|b c.mlk|Two | cells|\n"
        "| gone.vrt | Not in the folder. |\n";
    test::writeFile(dir.filePath(QStringLiteral("README.md")).toStdString(), test::bytesOf(readme));
    QCOMPARE(
        exampleDescriptions(dir.path()),
        (QMap<QString, QString>{{"a.vrt", "A short tick."}, {"gone.vrt", "Not in the folder."}}));
    emit submenu->menu()->aboutToShow();
    QCOMPARE(submenu->menu()->actions()[0]->toolTip(), QStringLiteral("A short tick."));
    QCOMPARE(submenu->menu()->actions()[1]->toolTip(), QStringLiteral("b c.mlk"));
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::GeneratorsTest)
#include "generators_test.moc"
