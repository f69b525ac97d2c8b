// Save and Load of patch files, through injected file dialogs.
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

#include "debug/debug_window.h"
#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "support/qt_adapters.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Load and save run through their button handlers, with the file dialogs replaced by lambdas that
// return a path in a new temporary folder. The tests read any errors the handlers raise from
// w->errors.
class PatchFilesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  ProgramState& state() { return w->form->state(); }

  QString path(const QString& name) const { return dir->filePath(name); }

  void writeFile(const QString& name, const QByteArray& bytes) {
    test::writeFile(path(name), bytes);
  }
  template <typename Record>
  void writeRecord(const QString& name, const Record& r, std::size_t size = sizeof(Record)) {
    test::writeRecordFile(path(name), r, size);
  }
  test::Bytes readFile(const QString& name) { return test::readFile(path(name)); }
  // The dialog is replaced before the click, so the handler opens the given file; the click runs
  // through runHandler.
  void load(const QString& name) {
    form().openDialog = [this, name] { return path(name); };
    form().runHandler([this] { form().loadClicked(form().loadButton); });
  }
  void save(const QString& name) {
    form().saveDialog = [this, name] { return path(name); };
    form().runHandler([this] { form().saveClicked(form().saveButton); });
  }
  // New windows are built while the temporary folder and its files stay, so a patch saved by one
  // window can be loaded by the next.
  void freshWindows() { w = std::make_unique<Windows>(); }
  // Generate in MELKO mode: the render leaves the arithmetic truncating for
  // good. The mode selected stays.
  void renderMelko() {
    // The selected mode is read first and restored after the render, and the check confirms that
    // the render left the arithmetic truncating.
    const int mode = form().modeGroup->itemIndex();
    form().modeGroup->setItemIndex(1);
    QTest::mouseClick(form().generateButton, Qt::LeftButton);
    form().modeGroup->setItemIndex(mode);
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(numericMode(), NumericMode::TruncatingSingle);
  }

  // Most fields are non-zero, with a note of 799 (G-5), a negative note and a step flag of 7, so a
  // load of this record shows up in many controls.
  static TVORTStruct vortRecord() {
    TVORTStruct r{};
    r.fVal0 = 0.255;
    r.fVal1 = 0.5;
    r.fVal4 = 1.5;
    r.fVal5 = 0.75;
    r.fVal6 = 0.3;
    r.cVal0 = 2;
    r.cVal1 = 7;
    r.cVal2 = 200;
    r.notes[0] = 799;
    r.notes[5] = -5;
    r.stepA[1] = 1;
    r.stepP[2] = 7;
    return r;
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    freshWindows();
  }
  // The windows are destroyed first, then the folder with every file the test wrote.
  void cleanup() {
    w.reset();
    dir.reset();
  }

  // The fine slider at 345 adds 0.00345 to the coarse 0.12 when the record is saved and takes it
  // out again afterwards. The working record therefore equals its state before the save, while the
  // file holds the sum.
  void vortRoundTrip() {
    form().startFilterFreqSlider->setValue(12);
    form().startFilterFreqFineSlider->setValue(345);
    form().filterFreqBaseSlider->setValue(50);
    form().loopEnvelopeFallSlider->setValue(1500);
    form().volumeSlider->setValue(750);
    form().echoFeedbackSlider->setValue(300);
    form().waveTypeList->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to run the wave
    // list's handler.
    emit form().waveTypeList->activated(2);
    form().loopIterationsEdit->setText(QStringLiteral("3"));
    form().strangeByteEdit->setText(QStringLiteral("9"));
    form().noteGrid->setCurrentCell(4, 0);
    // "T" in the name column of row 4 sets note 799, which the grid later shows as G-5.
    QTest::keyClicks(form().noteGrid, QStringLiteral("T"));
    // Box 9 is the second flag, stepP, of step 4.
    QTest::mouseClick(form().stepBoxes[9], Qt::LeftButton);
    const TVORTStruct before = state().working;

    save(QStringLiteral("a.vrt"));
    QVERIFY(w->errors.isEmpty());
    // The fine parts are taken out again.
    QCOMPARE(test::recordDifference(state().working, before), QString());
    TVORTStruct expected = before;
    // The sum is formed in long double and only then rounded to double, so it matches the file
    // byte for byte.
    expected.fVal0 = static_cast<double>(static_cast<long double>(0.12) + 0.00345);
    const test::Bytes onDisk = readFile(QStringLiteral("a.vrt"));
    // kVortRecordSize is 123 bytes, the size the row names of the kind test use.
    QCOMPARE(onDisk.size(), kVortRecordSize);
    QCOMPARE(test::recordDifference(test::recordIn<TVORTStruct>(onDisk), expected), QString());

    freshWindows();
    load(QStringLiteral("a.vrt"));
    QVERIFY(w->errors.isEmpty());
    QCOMPARE(form().startFilterFreqSlider->value(), 12);
    QCOMPARE(form().startFilterFreqFineSlider->value(),
             345);  // although the sum lies just below 0.12345
    QCOMPARE(form().filterFreqBaseSlider->value(), 50);
    QCOMPARE(form().loopEnvelopeFallSlider->value(), 1500);
    QCOMPARE(form().volumeSlider->value(), 750);
    QCOMPARE(form().echoFeedbackSlider->value(), 300);
    // A slider at 1500 shows "1.5", its position in thousandths.
    QCOMPARE(form().loopEnvelopeFallLabel->text(), QStringLiteral("1.5"));
    QCOMPARE(form().waveTypeList->currentText(), QStringLiteral("NOISE"));
    QCOMPARE(form().loopIterationsEdit->text(), QStringLiteral("3"));
    QCOMPARE(form().strangeByteEdit->text(), QStringLiteral("9"));
    QVERIFY(form().stepBoxes[9]->isChecked());
    QCOMPARE(form().noteGrid->item(4, 0)->text(), QStringLiteral("G-5"));
    // Wave list index 2, NOISE, stores 4 in cVal0.
    QCOMPARE(int{state().working.cVal0}, 4);
    QCOMPARE(state().working.notes[4], 799);
    QCOMPARE(form().modeGroup->itemIndex(), 0);
    QCOMPARE(form().statusText(), QStringLiteral("Ready..."));
    QCOMPARE(state().Loading, 0);
  }

  // The MELKO fields are set in MELKO mode, and the file must hold state().melko as it stood.
  // Loading it into new windows restores MELKO mode with the hold slider enabled.
  void melkoRoundTrip() {
    form().modeGroup->setItemIndex(1);
    form().noteHoldSlider->setValue(2500);
    form().noteReleaseSlider->setValue(100);
    form().flangerBox->setChecked(true);
    form().melkoStrangeByteEdit->setText(QStringLiteral("4"));
    form().resonanceSlider->setValue(33);
    save(QStringLiteral("b.vrt"));
    const test::Bytes onDisk = readFile(QStringLiteral("b.vrt"));
    QCOMPARE(onDisk.size(), kMelkoRecordSize);
    QCOMPARE(test::recordDifference(test::recordIn<TMELKOStruct>(onDisk), state().melko),
             QString());

    freshWindows();
    load(QStringLiteral("b.vrt"));
    QVERIFY(w->errors.isEmpty());
    QCOMPARE(form().modeGroup->itemIndex(), 1);
    QCOMPARE(state().CurrentMode, PatchKind::Melko);
    QVERIFY(form().noteHoldSlider->isEnabled());
    QCOMPARE(form().noteHoldSlider->value(), 2500);
    // The hold and release labels show their positions as three hexadecimal digits: 2500 is 0x9C4
    // and 100 is 0x064.
    QCOMPARE(form().noteHoldLabel->text(), QStringLiteral("9C4"));
    QCOMPARE(form().noteReleaseSlider->value(), 100);
    QCOMPARE(form().noteReleaseLabel->text(), QStringLiteral("064"));
    QVERIFY(form().flangerBox->isChecked());
    QCOMPARE(form().melkoStrangeByteEdit->text(), QStringLiteral("4"));
    QCOMPARE(form().resonanceSlider->value(), 33);
    QCOMPARE(form().resonanceLabel->text(), QStringLiteral("0.33"));
    // The log names the mode and then dumps the MELKO record.
    QVERIFY(w->debug->logText().contains(QStringLiteral("mode: MELKO\r\nDumping MELKO struct:")));
  }

  // Only a file of exactly kVortRecordSize bytes loads as VORT, even when it is named .mlk. Files
  // of 103, 124 and 1000 bytes all load as MELKO, whatever their names.
  void kindIsDecidedBySizeAlone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("mode");
    QTest::newRow("123 bytes named .mlk") << "x.mlk" << int{kVortRecordSize} << 0;
    QTest::newRow("103 bytes") << "y.vrt" << int{kMelkoRecordSize} << 1;
    QTest::newRow("124 bytes") << "z.vrt" << int{kVortRecordSize + 1} << 1;
    QTest::newRow("1000 bytes") << "big" << 1000 << 1;
  }
  void kindIsDecidedBySizeAlone() {
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, mode);
    TMELKOStruct melko{};
    melko.cVal1 = 5;
    melko.cVal2 = 77;
    // The same MELKO record is written out at each size.
    writeRecord(name, melko, size);
    load(name);
    QVERIFY(w->errors.isEmpty());
    QCOMPARE(static_cast<int>(state().CurrentMode), mode);
    // After a MELKO load, cVal1 appears in the working record and in the loop-iteration edit, and
    // cVal2 in the MELKO record.
    if (mode == 1) {
      QCOMPARE(int{state().working.cVal1}, 5);
      QCOMPARE(int{state().melko.cVal2}, 77);
      QCOMPARE(form().loopIterationsEdit->text(), QStringLiteral("5"));
    }
  }

  // An empty file and a 50-byte file are too short to read. An empty name means no file is
  // written, so "missing.vrt" does not exist.
  void failedLoadChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "empty.mlk" << QByteArray() << "Read beyond end of file.";
    QTest::newRow("50 bytes") << "short.mlk" << QByteArray(50, '\x7f')
                              << "Read beyond end of file.";
    QTest::newRow("missing") << "" << QByteArray() << "File not found.";
  }
  void failedLoadChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    if (!name.isEmpty()) writeFile(name, bytes);
    form().modeGroup->setItemIndex(0);
    form().startFilterFreqSlider->setValue(40);
    // A copy of the whole state before the load, compared with the state afterwards record by
    // record.
    const ProgramState before = state();
    const QString file = name.isEmpty() ? QStringLiteral("missing.vrt") : name;
    load(file);
    QCOMPARE(w->errors, QStringList{message});
    QCOMPARE(test::recordDifference(state().working, before.working), QString());
    QCOMPARE(test::recordDifference(state().melko, before.melko), QString());
    QCOMPARE(state().CurrentMode, PatchKind::Vort);
    QCOMPARE(state().Loading, 0);
    QCOMPARE(form().startFilterFreqSlider->value(), 40);
    // The log ends with the loading line and nothing after it, and the status keeps "Loading: "
    // and the path, so the failure stopped the load after it had begun.
    QVERIFY(w->debug->logText().endsWith(QStringLiteral("loading: ") + path(file) + "\r\n"));
    QCOMPARE(form().statusText(), QStringLiteral("Loading: ") + path(file));
  }

  // A NaN is a value no slider can show, so the load is refused with a floating-point error. The
  // mode stays MELKO, as selected beforehand, fVal5 is still 0.0, and the log gives the reason.
  void recordTheSlidersCannotShowIsRefused() {
    TVORTStruct r = vortRecord();
    r.fVal5 = std::numeric_limits<double>::quiet_NaN();
    writeRecord(QStringLiteral("nan.vrt"), r);
    form().modeGroup->setItemIndex(1);
    load(QStringLiteral("nan.vrt"));
    QCOMPARE(w->errors, QStringList{QStringLiteral("Invalid floating point operation.")});
    QCOMPARE(state().CurrentMode, PatchKind::Melko);
    QCOMPARE(state().working.fVal5, 0.0);
    QCOMPARE(state().Loading, 0);
    const QString file = path(QStringLiteral("nan.vrt"));
    QCOMPARE(w->debug->logText(),
             QStringLiteral("loading: ") + file +
                 "\r\nnot loaded: the sliders cannot show the values of this patch\r\n");
    QCOMPARE(form().statusText(), QStringLiteral("Not loaded: ") + file);
  }

  // The refusal is a floating-point error, and handling one restores the
  // start-up arithmetic, after a MELKO render too.
  void refusalAfterAMelkoRenderRestoresTheStartUpArithmetic() {
    TVORTStruct r = vortRecord();
    r.fVal6 = std::numeric_limits<double>::infinity();
    writeRecord(QStringLiteral("inf.vrt"), r);
    // Rendering in MELKO mode first leaves truncating arithmetic in force when the refusal
    // happens.
    renderMelko();
    load(QStringLiteral("inf.vrt"));
    QCOMPARE(w->errors, QStringList{QStringLiteral("Invalid floating point operation.")});
    QCOMPARE(numericMode(), NumericMode::StartUp);
  }

  // The log has room for the "loading: " line but not for the report of a
  // completed load: the load is undone, and the log does not claim it.
  void loadUndoneByAFullLogIsNotReportedAsLoaded_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("VORT") << "full.vrt";
    QTest::newRow("MELKO") << "full.mlk";
  }
  void loadUndoneByAFullLogIsNotReportedAsLoaded() {
    QFETCH(QString, name);
    if (name.endsWith(QStringLiteral(".vrt")))
      writeRecord(name, vortRecord());
    else
      writeRecord(name, TMELKOStruct{});
    form().startFilterFreqSlider->setValue(40);
    const ProgramState before = state();
    const QString loadingLine = QStringLiteral("loading: ") + path(name) + "\r\n";
    // The log holds the loading line plus 20 characters: enough for that line, but not for the
    // report a completed load adds after it.
    w->debug->setCapacity(loadingLine.size() + 20);
    load(name);
    QCOMPARE(w->errors, QStringList{"Text exceeds memo capacity."});
    QCOMPARE(w->debug->logText(), loadingLine);
    QCOMPARE(test::recordDifference(state().working, before.working), QString());
    QCOMPARE(state().CurrentMode, before.CurrentMode);
    QCOMPARE(state().Loading, 0);
    QCOMPARE(form().startFilterFreqSlider->value(), 40);
  }

  // Only the owner's read permission is left. The load needs nothing more, and cVal2 of 200 shows
  // the record came in.
  void readOnlyPatchLoads() {
    writeRecord(QStringLiteral("ro.vrt"), vortRecord());
    QFile::setPermissions(path(QStringLiteral("ro.vrt")), QFile::ReadOwner);
    load(QStringLiteral("ro.vrt"));
    QVERIFY(w->errors.isEmpty());
    QCOMPARE(int{state().working.cVal2}, 200);
  }

  // A plain open for reading would wait for a writer on a named pipe. The load must instead refuse
  // it with "File access denied." and leave the working record byte for byte as it was.
  void loadingAFifoIsRefusedAtOnce() {
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.vrt"))).constData(), 0644), 0);
    const TVORTStruct before = state().working;
    ::alarm(10);  // a load that waited for a writer would end the test here, not hang it
    load(QStringLiteral("fifo.vrt"));
    ::alarm(0);
    QCOMPARE(w->errors, QStringList{QStringLiteral("File access denied.")});
    QCOMPARE(std::memcmp(&state().working, &before, sizeof before), 0);
    // The pipe must still exist and still be a FIFO, so the load neither replaced nor removed it.
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path(QStringLiteral("fifo.vrt"))).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
  }

  // The sliders' handlers make their values in the arithmetic in force: the
  // same positions give slightly smaller values after a MELKO render. A
  // patch saved from the sliders, before or after one, loads back onto the
  // positions that made it and saves again to the same bytes, loaded before
  // or after one.
  void patchFromTheSlidersComesBackWhicheverArithmeticSavedAndLoadedIt_data() {
    // Eight rows: each mode, saved fresh or after a MELKO render, and loaded fresh or after one.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("savedAfterRender");
    QTest::addColumn<bool>("loadedAfterRender");
    for (int mode : {0, 1})
      for (bool saved : {false, true})
        for (bool loaded : {false, true})
          QTest::addRow("%s, saved %s, loaded %s", mode == 0 ? "VORT" : "MELKO",
                        saved ? "after a MELKO render" : "fresh",
                        loaded ? "after a MELKO render" : "fresh")
              << mode << saved << loaded;
  }
  void patchFromTheSlidersComesBackWhicheverArithmeticSavedAndLoadedIt() {
    QFETCH(int, mode);
    QFETCH(bool, savedAfterRender);
    QFETCH(bool, loadedAfterRender);
    // By name: the windows are made anew for the load.
    QList<std::pair<const char*, int>> set = {
        {"ScrollBar1", 12},   {"ScrollBar26", 345}, {"ScrollBar2", 50}, {"ScrollBar27", 1},
        {"ScrollBar3", 99},   {"ScrollBar28", 999}, {"ScrollBar4", 4},  {"ScrollBar29", 0},
        {"ScrollBar5", 1234}, {"ScrollBar6", 2999}, {"ScrollBar7", 299}};
    // ScrollBar24 and ScrollBar25 are set only in MELKO mode.
    if (mode == 1) set += {{"ScrollBar24", 1000}, {"ScrollBar25", 7}};  // MELKO patches only
    const auto slider = [this](const char* name) {
      return form().findChild<QScrollBar*>(QString::fromLatin1(name));
    };
    // Reads the current positions in the order of set, to compare with want.
    const auto positions = [&] {
      QList<int> at;
      for (const auto& [name, position] : set) at << slider(name)->value();
      return at;
    };
    QList<int> want;
    for (const auto& [name, position] : set) want << position;

    form().modeGroup->setItemIndex(mode);
    if (savedAfterRender) renderMelko();
    for (const auto& [name, position] : set) slider(name)->setValue(position);
    QCOMPARE(positions(), want);
    save(QStringLiteral("c1.vrt"));
    const test::Bytes saved = readFile(QStringLiteral("c1.vrt"));

    // The load runs in new windows. When a row asks for it, a MELKO render there puts the
    // truncating arithmetic in force before the load.
    freshWindows();
    if (loadedAfterRender) renderMelko();
    // The first pass loads the file saved above and saves c2.vrt; the second pass loads that
    // c2.vrt and saves it over itself. Both passes must land on the same positions and write the
    // bytes of c1.vrt.
    for (const QString& name : {QStringLiteral("c1.vrt"), QStringLiteral("c2.vrt")}) {
      load(name);
      QCOMPARE(w->errors, QStringList());
      QCOMPARE(positions(), want);
      save(QStringLiteral("c2.vrt"));
      QVERIFY2(readFile(QStringLiteral("c2.vrt")) == saved, qPrintable(name));
    }
  }

  // Saving through a symbolic link writes the 123 bytes into the file the link points to, keeps
  // the link a link, and leaves no third file in the folder.
  void saveFollowsALinkAndKeepsIt() {
    writeFile(QStringLiteral("real.vrt"), "old contents");
    QVERIFY(QFile::link(path(QStringLiteral("real.vrt")), path(QStringLiteral("link.vrt"))));
    save(QStringLiteral("link.vrt"));
    QVERIFY(w->errors.isEmpty());
    QVERIFY(QFileInfo(path(QStringLiteral("link.vrt"))).isSymLink());
    QCOMPARE(readFile(QStringLiteral("real.vrt")).size(), 123);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
  }

  // Each value is split between a coarse slider in hundredths and a fine slider in
  // hundred-thousandths, so 0.255 becomes 25 and 500. The sum 0.12 + 0.00345, which lies just
  // below 0.12345, still lands on 12 and 345. 0.123456, which no pair of positions makes, shows as
  // 0.12345.
  void splitOfTheFilterValues_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("coarse");
    QTest::addColumn<int>("fine");
    QTest::addColumn<QString>("label");
    QTest::newRow("0.255") << 0.255 << 25 << 500 << "0.255";
    QTest::newRow("0.12 + 0.00345 (just below its decimal)")
        << 0.12 + 0.00345 << 12 << 345 << "0.12345";
    QTest::newRow("0.99 + 0.00948 (a whole coarse step below when split)")
        << 0.99 + 0.00948 << 99 << 948 << "0.99948";
    QTest::newRow("0.99 (the fine part split off as 0.00999)") << 0.99 << 99 << 0 << "0.99";
    QTest::newRow("0.123456 (no positions make it)") << 0.123456 << 12 << 345 << "0.12345";
  }
  void splitOfTheFilterValues() {
    QFETCH(double, value);
    QFETCH(int, coarse);
    QFETCH(int, fine);
    QFETCH(QString, label);
    TVORTStruct r{};
    r.fVal0 = value;
    writeRecord(QStringLiteral("f.vrt"), r);
    load(QStringLiteral("f.vrt"));
    QCOMPARE(form().startFilterFreqSlider->value(), coarse);
    QCOMPARE(form().startFilterFreqFineSlider->value(), fine);
    QCOMPARE(form().startFilterFreqLabel->text(), label);
  }

  // 5.0 lies beyond the coarse slider's top of 100. The first load moves the slider from 0 to 100,
  // and its handler rewrites fVal0 to 1.0. The second load finds the slider at 100 already, so no
  // handler runs and 5.0 stays.
  void filterValueBeyondTheSliderDependsOnWhereItStood() {
    TVORTStruct r{};
    r.fVal0 = 5.0;
    writeRecord(QStringLiteral("five.vrt"), r);
    load(QStringLiteral("five.vrt"));
    QCOMPARE(form().startFilterFreqSlider->value(), 100);
    QCOMPARE(state().working.fVal0, 1.0);  // the slider moved: its handler rewrote the value
    load(QStringLiteral("five.vrt"));
    QCOMPARE(state().working.fVal0, 5.0);  // it already stood at 100
  }

  // 3 shows SQUARE (index 1) and 0 selects SAW (index 0). 8 has no known bit, so index 2 stays
  // selected. In every row cVal0 keeps the file's value.
  void waveTypeListShowsTheHighestKnownBit_data() {
    QTest::addColumn<int>("wave");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("shown");
    QTest::newRow("3 shows SQUARE") << 3 << 2 << 1;
    QTest::newRow("8 leaves the selection") << 8 << 2 << 2;
    QTest::newRow("0 selects SAW") << 0 << 2 << 0;
  }
  void waveTypeListShowsTheHighestKnownBit() {
    QFETCH(int, wave);
    QFETCH(int, before);
    QFETCH(int, shown);
    form().waveTypeList->setCurrentIndex(before);
    TVORTStruct r{};
    r.cVal0 = static_cast<std::uint8_t>(wave);
    writeRecord(QStringLiteral("w.vrt"), r);
    load(QStringLiteral("w.vrt"));
    QCOMPARE(form().waveTypeList->currentIndex(), shown);
    QCOMPARE(int{state().working.cVal0}, wave);
  }

  // Load selects an item for each of the three bits that is set; each
  // selection shows the item's text, also over a text typed onto the same
  // item. With no such bit the typed text stays.
  void aTextTypedIntoTheWaveListStaysUnlessLoadSelectsAnItem_data() {
    QTest::addColumn<int>("wave");
    QTest::addColumn<QString>("shown");
    QTest::newRow("8: the typed text") << 8 << "TRIANGLE";
    QTest::newRow("2: the same item, its text") << 2 << "SQUARE";
    QTest::newRow("5: NOISE") << 5 << "NOISE";
    QTest::newRow("0: SAW") << 0 << "SAW";
  }
  // Index 1 is selected and its text is typed over with TRIANGLE, which leaves the index at 1.
  void aTextTypedIntoTheWaveListStaysUnlessLoadSelectsAnItem() {
    QFETCH(int, wave);
    QFETCH(QString, shown);
    form().waveTypeList->setCurrentIndex(1);
    form().waveTypeList->lineEdit()->selectAll();
    QTest::keyClicks(form().waveTypeList->lineEdit(), QStringLiteral("TRIANGLE"));
    QCOMPARE(form().waveTypeList->currentIndex(), 1);
    TVORTStruct r{};
    r.cVal0 = static_cast<std::uint8_t>(wave);
    writeRecord(QStringLiteral("w.vrt"), r);
    load(QStringLiteral("w.vrt"));
    QCOMPARE(form().waveTypeList->currentText(), shown);
    QCOMPARE(int{state().working.cVal0}, wave);
    QCOMPARE(w->errors, QStringList());
  }

  // The box shows checked only for a flag of 1, so a flag of 2 shows unchecked and the record
  // keeps 2. When the box is ticked before a second load, the load unticks it, and its handler
  // writes 0 over the loaded 2.
  void flangerOtherThanOneShowsUnchecked() {
    TMELKOStruct m{};
    m.flanger = 2;
    writeRecord(QStringLiteral("fl.mlk"), m);
    load(QStringLiteral("fl.mlk"));
    QVERIFY(!form().flangerBox->isChecked());
    QCOMPARE(int{state().melko.flanger}, 2);  // the box did not change
    form().flangerBox->setChecked(true);
    load(QStringLiteral("fl.mlk"));
    QCOMPARE(int{state().melko.flanger}, 0);  // unticking it ran its handler
  }

  // A hold of 3000 is beyond the slider's top of 2500. The first load moves the slider, whose
  // handler sets NoteHoldPos to 2500 (label 9C4). The second load finds the slider there already,
  // so NoteHoldPos keeps 3000 and the label shows BB8, which is 3000 in hexadecimal.
  void holdBeyondTheSlider() {
    TMELKOStruct m{};
    m.noteHold = 3000;
    writeRecord(QStringLiteral("h.mlk"), m);
    load(QStringLiteral("h.mlk"));
    QCOMPARE(form().noteHoldSlider->value(), 2500);
    QCOMPARE(int{state().envelope.NoteHoldPos}, 2500);
    QCOMPARE(form().noteHoldLabel->text(), QStringLiteral("9C4"));
    load(QStringLiteral("h.mlk"));
    QCOMPARE(int{state().envelope.NoteHoldPos}, 3000);  // the slider stood at 2500 already
    QCOMPARE(form().noteHoldLabel->text(), QStringLiteral("BB8"));
  }

  // Loading a VORT file switches the mode list to index 0 and disables the hold slider, but the
  // MELKO record keeps its earlier values.
  void vortFileInMelkoModeLeavesTheMelkoRecord() {
    form().modeGroup->setItemIndex(1);
    state().melko.cVal2 = 42;
    state().melko.strange2 = 9;
    const TMELKOStruct melkoBefore = state().melko;
    writeRecord(QStringLiteral("v.vrt"), vortRecord());
    load(QStringLiteral("v.vrt"));
    QCOMPARE(form().modeGroup->itemIndex(), 0);
    QVERIFY(!form().noteHoldSlider->isEnabled());
    QCOMPARE(test::recordDifference(state().melko, melkoBefore), QString());
  }

  // Any non-zero flag ticks its box: 2 ticks box 0, 255 ticks box 1 and stepP[15] ticks box 31.
  // Ticking the boxes during the load leaves the values 2 and 255 as they were.
  void anyNonZeroFlagShowsCheckedAndLoadingTogglesNothing() {
    TVORTStruct r{};
    r.stepA[0] = 2;
    r.stepP[0] = 255;
    r.stepP[15] = 1;
    writeRecord(QStringLiteral("s.vrt"), r);
    load(QStringLiteral("s.vrt"));
    QVERIFY(form().stepBoxes[0]->isChecked());
    QVERIFY(form().stepBoxes[1]->isChecked());
    QVERIFY(form().stepBoxes[31]->isChecked());
    QVERIFY(!form().stepBoxes[2]->isChecked());
    QCOMPARE(int{state().working.stepA[0]}, 2);
    QCOMPARE(int{state().working.stepP[0]}, 255);
  }

  // The fine slider at 10 makes fVal0 0.0001, which shows in the dump written before the dialog
  // opens. The dialog returns an empty name, so no file is written and fVal0 goes back to 0.0.
  void saveDumpsBeforeTheDialogEvenWhenCancelled() {
    form().startFilterFreqFineSlider->setValue(10);
    form().saveDialog = [] { return QString(); };
    form().runHandler([this] { form().saveClicked(form().saveButton); });
    QVERIFY(w->debug->logText().startsWith(
        QStringLiteral("Dumping VORT struct:\r\n\tfVal0: 0.0001\r\n")));
    QCOMPARE(state().working.fVal0, 0.0);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
  }

  // Saving onto a folder fails with "File access denied." and saving into a missing folder with
  // "File not found.". The existing file is untouched, no other file appears, and the fine part
  // added to fVal1 is taken out again after the failure too.
  void failedSaveLeavesTheOldFileAndNoOther() {
    writeFile(QStringLiteral("keep.vrt"), "old contents");
    QDir(dir->path()).mkdir(QStringLiteral("sub.vrt"));
    form().filterFreqBaseFineSlider->setValue(500);
    save(QStringLiteral("sub.vrt"));
    save(QStringLiteral("no/such/dir.vrt"));
    QCOMPARE(w->errors, (QStringList{QStringLiteral("File access denied."),
                                     QStringLiteral("File not found.")}));
    QCOMPARE(readFile(QStringLiteral("keep.vrt")), test::bytesOf("old contents"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(state().working.fVal1, 0.0);
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::PatchFilesTest)
#include "patch_files_test.moc"
