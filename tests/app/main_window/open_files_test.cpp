// Patch files from outside the window: named on the command line or dropped
// on it. Both load exactly as Load does, and anything else changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "debug/debug_window.h"
#include "startup/command_line.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

// Everything a load can change: the records, the controls, the log and the
// status bar.
struct WindowSnapshot {
  // Holds the raw bytes of the VORT, MELKO and envelope records and of the mode, fine-offset and
  // loading fields, so any changed byte makes two snapshots differ.
  QByteArray records;
  QStringList controls;
  QString log;
  QString status;
  // The defaulted comparison checks all four fields, so records, controls, log and status must all
  // match.
  bool operator==(const WindowSnapshot&) const = default;
};

// What QCOMPARE prints when two snapshots differ.
char* toString(const WindowSnapshot& s) {
  // Only the first 80 characters of the log go into the failure message; the comparison itself
  // uses the whole log.
  return QTest::toString(QStringLiteral("status '%1', log '%2', controls %3")
                             .arg(s.status, s.log.left(80), s.controls.join(u'|')));
}

// Copies the object's bytes as they lie in memory; the patch helpers below write these copies out
// as patch files.
template <typename T>
QByteArray bytesOf(const T& value) {
  return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// Controls are listed in findChildren order and compared by position, so only snapshots of windows
// built the same way can be compared, as every window here is. A disabled slider adds " off", a
// check box reads "on" or "off", and each widget is recorded under the first type it matches.
WindowSnapshot snapshot(const Windows& w) {
  const ProgramState& s = w.form->state();
  WindowSnapshot shot;
  shot.records = bytesOf(s.working) + bytesOf(s.melko) + bytesOf(s.envelope) +
                 bytesOf(s.CurrentMode) + bytesOf(s.FineOffsets) + bytesOf(s.Loading);
  for (const QWidget* c : w.form->findChildren<QWidget*>()) {
    if (auto* slider = qobject_cast<const QScrollBar*>(c))
      shot.controls << QString::number(slider->value()) + (slider->isEnabled() ? "" : " off");
    else if (auto* edit = qobject_cast<const QLineEdit*>(c))
      shot.controls << edit->text();
    else if (auto* box = qobject_cast<const QCheckBox*>(c))
      shot.controls << (box->isChecked() ? "on" : "off");
    else if (auto* combo = qobject_cast<const QComboBox*>(c))
      shot.controls << combo->currentText();
    else if (auto* label = qobject_cast<const QLabel*>(c))
      shot.controls << label->text();
  }
  // The grid's note names are items, not child widgets, so they are read row by row from the name
  // column; rows without an item are skipped.
  for (int row = 0; row < w.form->noteGrid->rowCount(); ++row)
    if (const QTableWidgetItem* item = w.form->noteGrid->item(row, 0))
      shot.controls << item->text();
  shot.log = w.debug->logText();
  shot.status = w.form->statusText();
  return shot;
}

// Where a drop lands.
enum class DropTarget { Window, EditBox, NoteGrid };

}  // namespace

// Each check first builds a reference by running Load through an injected open dialog. It then
// opens the same file in a second window, from the command line or by a drop, and compares the two
// snapshot by snapshot.
class OpenFilesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  QString path(const QString& name) const { return dir->filePath(name); }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The non-zero fields give a load something visible to change in a slider, the wave list, the
  // note grid and a step box.
  static QByteArray vortPatch() {
    TVORTStruct r{};
    r.fVal0 = 0.255;
    r.fVal4 = 1.5;
    r.fVal5 = 0.75;
    r.cVal0 = 2;
    r.cVal1 = 7;
    r.cVal2 = 200;
    r.notes[3] = 40;
    r.stepA[1] = 1;
    return bytesOf(r);
  }
  // This record's size differs from the VORT record's, and the "melko saved as.vrt" file uses it
  // to show that a .vrt name does not make a file a VORT patch.
  static QByteArray melkoPatch() {
    TMELKOStruct m{};
    m.fVal1 = 0.5;
    m.cVal1 = 5;
    m.noteHold = 1200;
    m.flanger = 1;
    m.strange2 = 4;
    return bytesOf(m);
  }

  // A window that has been used a little, so that a load has something to
  // change and a refusal something to keep.
  static std::unique_ptr<Windows> usedWindows() {
    // A moved slider, a typed edit box and a set status each differ from what a load writes. A
    // refused load that changed any of them would therefore show up in the snapshot.
    auto w = std::make_unique<Windows>();
    w->form->startFilterFreqSlider->setValue(40);
    w->form->strangeByteEdit->setText(QStringLiteral("9"));
    w->form->setStatusText(QStringLiteral("Ready..."));
    return w;
  }
  // The window after Load picked `file` in the open dialog.
  WindowSnapshot afterLoad(const QString& file, QStringList* errors = nullptr) {
    auto w = usedWindows();
    w->form->openDialog = [file] { return file; };
    w->form->runHandler([&] { w->form->loadClicked(w->form->loadButton); });
    if (errors != nullptr) *errors = w->errors;
    return snapshot(*w);
  }

  // Drops on the grid go to its viewport, the widget on which an item view receives drag events.
  static QWidget* targetOf(const Windows& w, DropTarget target) {
    switch (target) {
      case DropTarget::Window:
        return w.form.get();
      case DropTarget::EditBox:
        return w.form->loopIterationsEdit;
      case DropTarget::NoteGrid:
        return w.form->noteGrid->viewport();
    }
    // Reached only by a value outside the enum.
    return nullptr;
  }
  // Drags `urls` over `target` and drops them; the drop is handled once the
  // event loop runs.
  static void drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    mime.setText(urls.isEmpty() ? QString() : urls.constFirst().toString());
    const QPoint at(3, 3);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
    QCoreApplication::processEvents();
  }

 private slots:
  // Every test row gets a new folder with four files: a VORT patch, a MELKO patch, MELKO bytes
  // under a .vrt name, and a 50-byte file too short for either record.
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    writeFile(QStringLiteral("laser.vrt"), vortPatch());
    writeFile(QStringLiteral("drum.mlk"), melkoPatch());
    writeFile(QStringLiteral("melko saved as.vrt"), melkoPatch());
    writeFile(QStringLiteral("short.mlk"), QByteArray(50, '\x7f'));
  }
  void cleanup() { dir.reset(); }

  // In these rows "-h" after a patch still asks for help and reports no patch. "--" makes the next
  // argument a patch even though it starts with a dash, and a lone "-" is a file name. Toolkit
  // options such as -platform, --style and -reverse are skipped together with their values, while
  // a trailing "-session" without its value is a usage error.
  void commandLineReadsTheArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("error");
    using A = CommandLine::Action;
    QTest::newRow("nothing") << QStringList{} << int(A::Run) << ""
                             << "";
    QTest::newRow("a patch") << QStringList{"laser.vrt"} << int(A::Run) << "laser.vrt"
                             << "";
    QTest::newRow("--help") << QStringList{"--help"} << int(A::Help) << ""
                            << "";
    QTest::newRow("-h after a patch") << QStringList{"a.vrt", "-h"} << int(A::Help) << ""
                                      << "";
    QTest::newRow("--version") << QStringList{"--version"} << int(A::Version) << ""
                               << "";
    QTest::newRow("unknown option") << QStringList{"--loud", "a.vrt"} << int(A::UsageError) << ""
                                    << "unknown option --loud";
    QTest::newRow("unknown short option") << QStringList{"-x"} << int(A::UsageError) << ""
                                          << "unknown option -x";
    QTest::newRow("two patches") << QStringList{"a.vrt", "b.vrt"} << int(A::UsageError) << ""
                                 << "only one patch file can be opened at a time";
    QTest::newRow("a patch named like an option")
        << QStringList{"--", "-odd.vrt"} << int(A::Run) << "-odd.vrt"
        << "";
    QTest::newRow("a single dash is a file name") << QStringList{"-"} << int(A::Run) << "-"
                                                  << "";
    QTest::newRow("toolkit options pass")
        << QStringList{"-platform", "offscreen", "--style", "fusion", "-reverse", "a.vrt"}
        << int(A::Run) << "a.vrt"
        << "";
    QTest::newRow("toolkit option without its value")
        << QStringList{"a.vrt", "-session"} << int(A::UsageError) << ""
        << "-session needs a value";
  }
  void commandLineReadsTheArguments() {
    QFETCH(QStringList, args);
    QFETCH(int, action);
    QFETCH(QString, patch);
    QFETCH(QString, error);
    std::vector<std::string> argv;
    for (const QString& a : args) argv.push_back(a.toStdString());
    // When no patch is named, value_or turns it into an empty string for the comparison.
    const CommandLine line = parseCommandLine(argv);
    QCOMPARE(int(line.action), action);
    QCOMPARE(QString::fromStdString(line.patch.value_or("")), patch);
    QCOMPARE(QString::fromStdString(line.error), error);
  }

  void patchOnTheCommandLineLoadsLikeLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("VORT") << "laser.vrt";
    QTest::newRow("MELKO") << "drum.mlk";
    QTest::newRow("MELKO named .vrt") << "melko saved as.vrt";
  }
  void patchOnTheCommandLineLoadsLikeLoad() {
    QFETCH(QString, name);
    // The reference log starts with the full path, so the relative name below must be resolved
    // against the working folder for the snapshots to match.
    const WindowSnapshot expected = afterLoad(path(name));
    QCOMPARE(expected.status, QStringLiteral("Ready..."));
    QVERIFY(expected.log.startsWith(QStringLiteral("loading: ") + path(name) + "\r\nloaded ok!"));

    // A name relative to the working folder shows as Load would show it.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    auto w = usedWindows();
    w->form->openPatch(name);
    // The working folder is restored before any comparison, because a failed QCOMPARE returns at
    // once and would leave the folder changed for later tests.
    QDir::setCurrent(before);
    QCOMPARE(w->errors, QStringList{});
    QCOMPARE(snapshot(*w), expected);
  }

  void droppedPatchLoadsLikeLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<DropTarget>("target");
    QTest::newRow("VORT on the window") << "laser.vrt" << DropTarget::Window;
    QTest::newRow("MELKO on the window") << "drum.mlk" << DropTarget::Window;
    QTest::newRow("on an edit box, which takes text") << "laser.vrt" << DropTarget::EditBox;
    QTest::newRow("on the note grid") << "drum.mlk" << DropTarget::NoteGrid;
  }
  void droppedPatchLoadsLikeLoad() {
    QFETCH(QString, name);
    QFETCH(DropTarget, target);
    // Every target, including the edit box and the grid, must end with no errors and in the same
    // state as a Load of the same file.
    const WindowSnapshot expected = afterLoad(path(name));
    auto w = usedWindows();
    drop(targetOf(*w, target), {QUrl::fromLocalFile(path(name))});
    QCOMPARE(w->errors, QStringList{});
    QCOMPARE(snapshot(*w), expected);
  }

  void badPatchFromOutsideFailsLikeLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing, on the command line") << "gone.vrt" << false << "File not found.";
    QTest::newRow("too short, on the command line")
        << "short.mlk" << false << "Read beyond end of file.";
    QTest::newRow("too short, dropped") << "short.mlk" << true << "Read beyond end of file.";
  }
  void badPatchFromOutsideFailsLikeLoad() {
    QFETCH(QString, name);
    QFETCH(bool, dropped);
    QFETCH(QString, message);
    QStringList loadErrors;
    // Load itself fails with exactly one error and leaves the status at "Loading: " and the path.
    // The outside route must give the same error and the same window.
    const WindowSnapshot expected = afterLoad(path(name), &loadErrors);
    QCOMPARE(loadErrors, QStringList{message});
    QCOMPARE(expected.status, QStringLiteral("Loading: ") + path(name));

    auto w = usedWindows();
    const QByteArray recordsBefore = snapshot(*w).records;
    if (dropped)
      drop(w->form.get(), {QUrl::fromLocalFile(path(name))});
    else
      w->form->openPatch(path(name));
    QCOMPARE(w->errors, QStringList{message});
    QCOMPARE(snapshot(*w), expected);
    QCOMPARE(snapshot(*w).records, recordsBefore);
  }

  void dropOfAnythingElseIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("message");
    // The rows are two files at once, a folder named like a patch, a file with patch bytes but a
    // .wav name, and a web URL. Each is refused with its own message.
    QTest::newRow("two patches") << QStringList{"laser.vrt", "drum.mlk"}
                                 << "Drop one patch file at a time.";
    QTest::newRow("a folder") << QStringList{"folder.vrt"}
                              << "{folder} is a folder, not a patch file.";
    QTest::newRow("a sound file") << QStringList{"laser.wav"}
                                  << "laser.wav is not a patch file (.vrt or .mlk).";
    QTest::newRow("a web address")
        << QStringList{"https://example.org/laser.vrt"}
        << "Only files on this computer can be loaded: https://example.org/laser.vrt.";
  }
  void dropOfAnythingElseIsRefusedAndChangesNothing() {
    QFETCH(QStringList, urls);
    QFETCH(QString, message);
    // The folder and the .wav file are made only for these rows; init creates a new temporary
    // folder for each row, so mkdir succeeds every time.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.vrt")));
    writeFile(QStringLiteral("laser.wav"), vortPatch());
    QList<QUrl> dropped;
    for (const QString& u : urls)
      dropped << (u.contains(u':') ? QUrl(u) : QUrl::fromLocalFile(path(u)));

    auto w = usedWindows();
    const WindowSnapshot before = snapshot(*w);
    drop(w->form.get(), dropped);
    // "{folder}" in the message is replaced by the folder's full path.
    QCOMPARE(w->errors,
             QStringList{message.replace("{folder}", path(QStringLiteral("folder.vrt")))});
    // The whole snapshot, status and log included, must be the same as before the drop.
    QCOMPARE(snapshot(*w), before);
  }

  // The window does not accept a drag that carries only text, so the drag stays with whatever
  // control lies under it.
  void draggedTextIsLeftToTheControls() {
    auto w = usedWindows();
    QMimeData mime;
    mime.setText(QStringLiteral("12"));
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->form.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::OpenFilesTest)
#include "open_files_test.moc"
