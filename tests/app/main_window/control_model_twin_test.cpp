// The window's twin of the control model's test: the same sequences of
// changes, made on the window's widgets, leave the widgets showing what the
// model holds, and Save and Generate write what the model's records say.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "controls/handler_sequences.h"
#include "debug/debug_window.h"
#include "patch/record_dump.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "random/window_settings.h"
#include "support/files.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Each handler sequence runs twice, once through the control model (test::run) and once through
// the window's widgets. compareWith then checks the widgets, the saved file and the generated dump
// against the model.
class ControlModelTwinTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // The fixture windows are rebuilt in init and destroyed in cleanup, so no test sees another's
  // widgets, log or errors.
  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  std::string path(const char* name) {
    return dir.filePath(QString::fromLatin1(name)).toStdString();
  }

  // Turns each test::Action into what a user would do to the widget it names; sliders and edits
  // are looked up by their object name in a.control.
  void act(const test::Action& a) {
    using enum test::Act;
    switch (a.act) {
      case Slider:
        form().findChild<QScrollBar*>(QString::fromLatin1(a.control))->setValue(a.value);
        break;
      case Edit:
        form()
            .findChild<QLineEdit*>(QString::fromLatin1(a.control))
            ->setText(QString::fromStdU16String(std::u16string(a.text)));
        break;
      case PickWave:
        form().waveTypeList->setCurrentIndex(a.value);
        // setCurrentIndex does not emit activated, since Qt emits that only for user interaction.
        // So it is emitted here to run the window's handler as a real pick would.
        emit form().waveTypeList->activated(a.value);
        break;
      case TypeWave:
        // Selecting everything first makes the typed keys replace the current wave text instead of
        // adding to it.
        form().waveTypeList->lineEdit()->selectAll();
        QTest::keyClicks(form().waveTypeList->lineEdit(),
                         QString::fromStdU16String(std::u16string(a.text)));
        break;
      case Flanger:
        form().flangerBox->setChecked(a.value != 0);
        break;
      case StepBox:
        form().stepBoxes[static_cast<std::size_t>(a.value)]->click();
        break;
      case GridKey:
        // The keys go to the cell made current here, at row a.value and column a.column.
        form().noteGrid->setCurrentCell(a.value, a.column);
        QTest::keyClicks(form().noteGrid, QString::fromStdU16String(std::u16string(a.text)));
        break;
      case Mode:
        form().modeGroup->button(a.value)->click();
        break;
      case Load: {
        const std::string file = path("load.vrt");
        test::writeFile(file,
                        recordBytes(test::loadablePatches()[static_cast<std::size_t>(a.value)]));
        // openDialog is replaced so the load handler reads the patch just written, with no real
        // dialog shown.
        form().openDialog = [file] { return QString::fromStdString(file); };
        form().runHandler([this] { form().loadClicked(form().loadButton); });
        break;
      }
      case Generate:
        form().generateButton->click();
        break;
    }
  }

  // The widgets show the model, and Save and Generate write its records.
  void compareWith(ControlModel m) {
    // Errors are checked first, so a failed handler is reported before any mismatch it causes.
    QCOMPARE(w->errors, QStringList());
    for (std::size_t i = 0; i < kSliderCount; ++i) {
      const QString name = QString::fromLatin1(kControls[i].name);
      const auto* slider = form().findChild<QScrollBar*>(name);
      QCOMPARE(slider->value(), m.sliderPositions[i]);
    }
    // Only three slider labels are compared: index 0, ScrollBar6 and ScrollBar24.
    QCOMPARE(form().startFilterFreqLabel->text(), QString::fromStdU16String(m.sliderLabels[0]));
    QCOMPARE(form().volumeLabel->text(),
             QString::fromStdU16String(m.sliderLabels[test::sliderIndex("ScrollBar6")]));
    QCOMPARE(form().noteHoldLabel->text(),
             QString::fromStdU16String(m.sliderLabels[test::sliderIndex("ScrollBar24")]));
    QCOMPARE(form().loopIterationsEdit->text(), QString::fromStdU16String(m.edits[0]));
    QCOMPARE(form().strangeByteEdit->text(), QString::fromStdU16String(m.edits[1]));
    QCOMPARE(form().melkoStrangeByteEdit->text(), QString::fromStdU16String(m.edits[2]));
    QCOMPARE(form().waveTypeList->currentIndex(), m.waveIndex);
    QCOMPARE(form().waveTypeList->currentText(), QString::fromStdU16String(m.waveText));
    QCOMPARE(form().flangerBox->isChecked(), m.flanger);
    QCOMPARE(form().modeGroup->itemIndex(), static_cast<int>(m.parameters.CurrentMode));
    for (std::size_t i = 0; i < m.stepBoxes.size(); ++i)
      QCOMPARE(form().stepBoxes[i]->isChecked(), m.stepBoxes[i]);
    // The grid shows no cells until the first load, key or undo fills it.
    for (int row = 0; row < kSteps; ++row)
      for (int column = 0; column < 2; ++column)
        if (const QTableWidgetItem* cell = form().noteGrid->item(row, column))
          QCOMPARE(cell->text(), QString::fromStdU16String(gridCellText(m, row, column)));
    // Compares the whole window state with the model, including values no widget shows.
    QVERIFY(form().windowState() == m);

    const std::string file = path("saved");
    form().saveDialog = [file] { return QString::fromStdString(file); };
    form().saveButton->click();
    const Patch saved = savePatch(m);
    const auto bytes = recordBytes(saved);
    // Save must write exactly the bytes of recordBytes(savePatch(m)), not merely a loadable
    // equivalent.
    QVERIFY(test::readFile(file) == test::Bytes(bytes.begin(), bytes.end()));

    // In the arithmetic in force before the render.
    const TVORTStruct vort = generatedVort(m);
    // The expected dump is built before Generate is clicked, because a MELKO render can switch the
    // numeric mode that fills these records.
    const std::string dump = patchKind(m) == PatchKind::Melko
                                 ? DumpMELKOStruct(fillGeneratedMelko(m, vort))
                                 : DumpVORTStruct(vort);
    form().generateButton->click();
    // endsWith is used because the log keeps every earlier entry; only the last dump belongs to
    // this Generate.
    QVERIFY(w->debug->logText().endsWith(QString::fromStdString(dump)));
    // The render may have changed the global numeric mode, so the model takes the current mode
    // before the second full comparison.
    m.numericMode = numericMode();  // a MELKO render switches it
    QVERIFY(form().windowState() == m);
  }

 private slots:
  void init() {
    QVERIFY(dir.isValid());
    // The numeric mode is global, so it is reset before the window is built, or the previous
    // test's mode would leak in.
    setNumericMode(NumericMode::StartUp);
    w = std::make_unique<Windows>();
  }
  void cleanup() { w.reset(); }

  void startsAsTheModelStarts() { compareWith(startModel()); }

  void sequencesLeaveWhatTheModelHolds_data() {
    QTest::addColumn<int>("sequence");
    const auto sequences = test::handlerSequences();
    // One data row per sequence, named after it; the test gets back the index.
    for (std::size_t i = 0; i < sequences.size(); ++i)
      QTest::newRow(sequences[i].name) << static_cast<int>(i);
  }
  void sequencesLeaveWhatTheModelHolds() {
    QFETCH(int, sequence);
    const test::Sequence s = test::handlerSequences()[static_cast<std::size_t>(sequence)];
    // The model first, from the start-up mode, as the window begins.
    ControlModel m = test::run(s);
    m.numericMode = numericMode();
    setNumericMode(NumericMode::StartUp);
    for (const test::Action& a : s.actions) act(a);
    compareWith(m);
  }

  // The seed of the last log line made by an action.
  std::uint64_t loggedSeed(const QString& action) {
    // Captures the decimal seed after "<action>, seed ". The loop keeps the last match; with no
    // match the seed stays empty and converts to 0.
    const QRegularExpression line(action + QStringLiteral(", seed (\\d+)"));
    QString seed;
    for (auto it = line.globalMatch(w->debug->logText()); it.hasNext();)
      seed = it.next().captured(1);
    return seed.toULongLong();
  }

  // Randomize and Mutate put their patches in place as the model does.
  void drawnAndMutatedPatchesAreTheModels() {
    // Randomize and Mutate are checked in every patch kind, each starting from the state the
    // previous kind left.
    for (const PatchKind mode : kPatchKinds) {
      form().modeGroup->button(static_cast<int>(mode))->click();
      form().volumeSlider->setValue(2999);
      const ControlModel before = form().windowState();
      form().randomize(Category::Laser);
      const std::uint64_t seed = loggedSeed(QStringLiteral("randomize laser"));
      // The model draws with the seed the window logged, then places the settings into the state
      // taken before Randomize.
      const ControlModel drawn =
          placedSettings(before, drawCounted(Category::Laser, patchKind(before), seed).settings,
                         patchKind(before));
      compareWith(drawn);

      const ControlModel beforeMutate = form().windowState();
      form().mutate();
      // Mutate is replayed on the patch as it stood before the click, with the logged seed.
      const Patch moved =
          mutatePatch(patchToSave(beforeMutate), loggedSeed(QStringLiteral("mutate")));
      compareWith(placedByHand(beforeMutate, moved));
    }
  }
};

}  // namespace vortsg

// Builds main() to run every private slot; the .moc include is needed because the Q_OBJECT class
// lives in this .cpp file.
QTEST_MAIN(vortsg::ControlModelTwinTest)
#include "control_model_twin_test.moc"
