// The note grid's keys and refresh, and the step boxes.
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <vector>

#include "sound/image_store.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"
#include "support/qt_adapters.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Each test slot gets new windows from init and drops them in cleanup, so no note, flag or slider
// value carries from one test to the next.
class NotesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  ProgramState& state() { return w->form->state(); }
  QTableWidget* grid() { return form().noteGrid; }

  // The cell is made current before it takes focus, so the keys land on that row and column. Each
  // character is sent as its own key click, so "7+" is one key that sets a note and then one that
  // transposes it.
  void typeInGrid(int row, int column, const QString& keys) {
    grid()->setCurrentCell(row, column);
    grid()->setFocus();
    for (const QChar key : keys) QTest::keyClicks(grid(), QString(key));
  }
  // A cell with no item reads as an empty string, which is how a row that has never been refreshed
  // compares.
  QString cell(int row, int column) {
    const QTableWidgetItem* item = grid()->item(row, column);
    return item ? item->text() : QString();
  }

 private slots:
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  // Before the first refresh no row has items. After it, row 0 holds note 0, whose name column is
  // empty, and the last row's value column reads "0".
  void cellsStayEmptyUntilTheFirstRefresh() {
    for (int row = 0; row < 16; ++row) {
      QCOMPARE(cell(row, 0), QString());
      QCOMPARE(cell(row, 1), QString());
    }
    form().RefreshNoteGrid();
    QCOMPARE(cell(0, 0), QString());
    QCOMPARE(cell(15, 1), QStringLiteral("0"));
  }

  // Column 0 is the name column and column 1 the value column. In the name column "Q" sets 534 and
  // "+" doubles it to 1068, while "t" sets 799 and "-" halves it to 399. The note is 16 bits wide:
  // 20000 doubled is 40000, which shows as 40000 - 65536 = -25536, and -3 halved rounds down to
  // -2. In the value column "+" and "-" step by one and wrap at the 16-bit ends, and other keys
  // leave the value as it was.
  void keysSetAndTransposeNotes_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("note");
    QTest::addColumn<QString>("name");
    QTest::newRow("7 then + goes past A#6") << 0 << 0 << "7+" << 1896 << "...";
    QTest::newRow("Q then +") << 0 << 0 << "Q+" << 1068 << "C-6";
    QTest::newRow("t then -") << 0 << 0 << "t-" << 399 << "G-4";
    QTest::newRow("key value 846 is G#5") << 0 << 0 << "6" << 846 << "G#5";
    QTest::newRow("octave up wraps") << 0 << 20000 << "+" << -25536 << "...";
    QTest::newRow("octave down rounds down") << 0 << -3 << "-" << -2 << "";
    QTest::newRow("unit up wraps") << 1 << 32767 << "+" << -32768 << "...";
    QTest::newRow("unit down wraps") << 1 << -32768 << "-" << 32767 << "...";
    QTest::newRow("digits in the value column") << 1 << 37 << "7Q" << 37 << "C#1";
    QTest::newRow("other keys") << 0 << -5 << "a1" << -5 << "...";
  }
  void keysSetAndTransposeNotes() {
    QFETCH(int, column);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, note);
    QFETCH(QString, name);
    // The start value is written into the record without a refresh, so what the row shows
    // afterwards comes only from the refresh the typing causes.
    state().working.notes[3] = static_cast<std::int16_t>(start);
    typeInGrid(3, column, keys);
    QCOMPARE(int{state().working.notes[3]}, note);
    QCOMPARE(cell(3, 0), name);
    QCOMPARE(cell(3, 1), QString::number(note));
    QCOMPARE(cell(0, 1), QStringLiteral("0"));  // every row is refreshed
    QCOMPARE(grid()->currentRow(), 3);          // typing does not move the current cell
  }

  // "z" in the value column requests a generate and "X" in the name column a stop. Neither key
  // sets a note, so note 0 stays 0.
  void everyGridKeyAlsoReachesTheWindowsKeyHandler() {
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    QSignalSpy stop(&form(), &TForm1::stopRequested);
    typeInGrid(0, 1, QStringLiteral("z"));
    typeInGrid(0, 0, QStringLiteral("X"));
    QCOMPARE(generate.count(), 1);
    QCOMPARE(stop.count(), 1);
    QCOMPARE(int{state().working.notes[0]}, 0);
  }

  // The box index is 2 * step + column. Even boxes sit at x 235 and odd ones at x 255, and step i
  // sits 17 pixels per row below y 16, so box 7 (step 3, column 1) is at (255, 67).
  void stepBoxesStandBesideTheGrid() {
    for (int i = 0; i < 16; ++i) {
      for (int column = 0; column < 2; ++column) {
        QCheckBox* box = form().stepBoxes[2 * i + column];
        const QString name = QStringLiteral("c%1").arg(2 * i + column);
        QCOMPARE(box->objectName(), name);
        QCOMPARE(box->text(), name);
        QCOMPARE(box->parentWidget(), form().dialogArea);
        QCOMPARE(box->geometry(), QRect(column == 0 ? 235 : 255, 16 + 17 * i, 16, 17));
        QVERIFY(!box->isChecked());
      }
    }
  }

  // Even boxes drive stepA and odd ones stepP, each for step index / 2. Box 6 is stepA[3] and box
  // 31 is stepP[15], and a second click on box 6 clears its flag again.
  void clickingABoxTogglesItsFlag() {
    QTest::mouseClick(form().stepBoxes[6], Qt::LeftButton);
    QCOMPARE(int{state().working.stepA[3]}, 1);
    QTest::mouseClick(form().stepBoxes[31], Qt::LeftButton);
    QCOMPARE(int{state().working.stepP[15]}, 1);
    QTest::mouseClick(form().stepBoxes[6], Qt::LeftButton);
    QCOMPARE(int{state().working.stepA[3]}, 0);
  }

  // The handler toggles the stored flag instead of copying the box's state, so a flag of 2 becomes
  // 3 while the box stays checked.
  void theFlagIsToggledWhateverTheBoxShows() {
    state().working.stepP[2] = 2;
    form().stepBoxes[5]->setChecked(true);  // as a load shows a flag of 2
    QCOMPARE(int{state().working.stepP[2]}, 3);
    QVERIFY(form().stepBoxes[5]->isChecked());
  }

  // With Loading set, the click still ticks the box, but the handler leaves stepA[0] at 0.
  void boxesChangeNothingWhileLoading() {
    state().Loading = 1;
    QTest::mouseClick(form().stepBoxes[0], Qt::LeftButton);
    QVERIFY(form().stepBoxes[0]->isChecked());
    QCOMPARE(int{state().working.stepA[0]}, 0);
  }

  void stepBoxKeysDoNotReachTheWindowsKeyHandler() {
    // The window is shown and made active so that setFocus really moves focus to the box and the
    // focus check below can hold.
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    form().stepBoxes[4]->setFocus();
    QCOMPARE(QApplication::focusWidget(), form().stepBoxes[4]);
    QTest::keyClicks(form().stepBoxes[4], QStringLiteral("z"));
    QCOMPARE(generate.count(), 0);
  }

  // A sequence entered with the keys and boxes renders exactly like the
  // record that holds the same notes and flags, in both modes.
  void generateUsesTheEnteredSequence() {
    // "Q" puts 534 in row 0. "T" then "+" doubles 799 to 1598 in row 1. "++" in row 2's value
    // column counts 0 up to 2. "6" then "-" halves 846 to 423 in row 3.
    typeInGrid(0, 0, QStringLiteral("Q"));
    typeInGrid(1, 0, QStringLiteral("T+"));
    typeInGrid(2, 1, QStringLiteral("++"));
    typeInGrid(3, 0, QStringLiteral("6-"));
    QTest::mouseClick(form().stepBoxes[2], Qt::LeftButton);   // A of step 1
    QTest::mouseClick(form().stepBoxes[5], Qt::LeftButton);   // P of step 2: glide
    QTest::mouseClick(form().stepBoxes[13], Qt::LeftButton);  // P of step 6
    // Each slider position maps to a field of the expected record below: 50 gives fVal0 0.5, 10
    // gives fVal1 0.1, 99 gives fVal2 0.99, and 1000 gives fVal4 and fVal5 1.0.
    form().startFilterFreqSlider->setValue(50);
    form().filterFreqBaseSlider->setValue(10);
    form().filterFreqFallSlider->setValue(99);
    form().volumeSlider->setValue(1000);
    form().loopEnvelopeFallSlider->setValue(1000);

    TVORTStruct expected{};
    expected.fVal0 = 0.5;
    expected.fVal1 = 0.1;
    expected.fVal2 = 0.99;
    expected.fVal4 = 1.0;
    expected.fVal5 = 1.0;
    expected.notes[0] = 534;
    expected.notes[1] = 1598;
    expected.notes[2] = 2;
    expected.notes[3] = 423;
    expected.stepA[1] = 1;
    expected.stepP[2] = 1;
    expected.stepP[6] = 1;
    QCOMPARE(test::recordDifference(state().working, expected), QString());

    VortRenderer vort;
    MelkoRenderer melko;
    std::vector<std::uint8_t> image(kRenderBufferBytes);
    // Up to the byte count the renderer returns, the window's image must match, byte for byte,
    // what VortRenderer makes directly from the expected record.
    form().generateClicked(form().generateButton);
    const std::int32_t vortBytes = vort.render(expected, image);
    QCOMPARE(form().images().RenderByteCount(), vortBytes);
    QVERIFY(std::equal(image.begin(), image.begin() + vortBytes, form().images().image().begin()));

    // Index 1 selects MELKO mode, so this generate converts the VORT record into a MELKO record
    // before rendering it.
    form().modeGroup->setItemIndex(1);
    form().generateClicked(form().generateButton);
    TMELKOStruct melkoRecord{};
    setNumericMode(NumericMode::StartUp);  // the conversion ran before the switch
    // The reference MELKO record is built from the same VORT record, using default envelope
    // positions.
    FillMELKOStruct(expected, EnvelopePositions{}, melkoRecord);
    const std::int32_t melkoBytes = melko.render(melkoRecord, image);
    QVERIFY(std::equal(image.begin(), image.begin() + melkoBytes, form().images().image().begin()));
  }

  // Entry 67 is the note the "T" key sets: 799, named G-5.
  void noteTableIsBuiltAtStart() {
    QCOMPARE(QString::fromStdString(form().noteTable()[67].name), QStringLiteral("G-5"));
    QCOMPARE(form().noteTable()[67].value, 799);
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::NotesTest)
#include "notes_test.moc"
