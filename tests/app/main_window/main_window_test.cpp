// The main window: layout, start-up state and what each handler writes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>

#include "controls/control_table.h"
#include "support/qt_adapters.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Each test function gets a freshly built window, so the checks read the state a handler leaves
// behind without earlier tests in the way: fixed layout and start-up values, the labels' text
// formats, and which record fields each slider, edit field, check box and combo box writes.
class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  // Every test reaches the window through the fixture; w is only valid between init and cleanup.
  TForm1& form() { return *w->form; }

 private slots:
  // Qt Test runs init before and cleanup after each test function and each data row, so every case
  // starts from a newly built window and an empty errors list.
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  // The minimum size equals the maximum size, so the window cannot be resized; together with the
  // missing minimize and maximize buttons it behaves as a fixed dialog with only a close button.
  void windowIsAFixedDialog() {
    QCOMPARE(form().windowTitle(), QStringLiteral("VORT/MELKO Sound Genertor"));
    QCOMPARE(form().dialogArea->size(), QSize(510, 343));
    QCOMPARE(form().minimumSize(), form().maximumSize());
    QCOMPARE(form().pos(), QPoint(48, 65));
    const Qt::WindowFlags flags = form().windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  }

  // Geometries are relative to each control's parent widget, the dialog area or a group box, not
  // to the window, because the window also holds the menu bar and the generator row above the
  // dialog area.
  void controlsSitWhereTheTableSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 0, 145, 257);
    QTest::newRow("ScrollBar26") << "ScrollBar26" << QRect(8, 48, 121, 16);
    QTest::newRow("ScrollBar4") << "ScrollBar4" << QRect(8, 200, 121, 16);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(280, 0, 145, 145);
    QTest::newRow("ScrollBar7") << "ScrollBar7" << QRect(8, 112, 121, 16);
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(280, 160, 145, 21);
    QTest::newRow("ScrollBar25") << "ScrollBar25" << QRect(312, 232, 113, 16);
    QTest::newRow("Edit2") << "Edit2" << QRect(432, 56, 73, 21);
    QTest::newRow("CheckBox11") << "CheckBox11" << QRect(432, 120, 65, 17);
    QTest::newRow("Button6") << "Button6" << QRect(432, 288, 75, 25);
    QTest::newRow("Mode") << "Mode" << QRect(0, 264, 145, 57);
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(11, 16, 70, 297);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 324, 510, 19);
    QTest::newRow("Edit1") << "Edit1" << QRect(432, 16, 73, 21);
    QTest::newRow("Edit3") << "Edit3" << QRect(432, 96, 73, 21);
    QTest::newRow("Button1") << "Button1" << QRect(432, 152, 75, 25);
    QTest::newRow("Button5") << "Button5" << QRect(432, 176, 75, 25);
    QTest::newRow("Button2") << "Button2" << QRect(432, 208, 75, 25);
    QTest::newRow("Button4") << "Button4" << QRect(432, 256, 75, 25);
    QTest::newRow("ScrollBar24") << "ScrollBar24" << QRect(312, 208, 113, 16);
    QTest::newRow("GroupBox3") << "GroupBox3" << QRect(152, 0, 121, 321);
    QTest::newRow("c0") << "c0" << QRect(235, 16, 16, 17);
    QTest::newRow("c31") << "c31" << QRect(255, 271, 16, 17);
  }
  // Data rows cover a sample of the table, from the first group box to the last step box c31,
  // rather than every control.
  void controlsSitWhereTheTableSays() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = form().findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // Placed in the dialog area or in a group box inside it, never in the
    // window itself (which also holds the menu bar).
    QVERIFY(control->parentWidget() == form().dialogArea ||
            control->parentWidget()->parentWidget() == form().dialogArea);
  }

  // Only the top-left corner and the text are fixed; the width is only required to be at least the
  // text's advance, so a label may be wider than its caption at the program's font.
  void labelsKeepTheirCornerAndFitTheirText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label33") << "Label33" << QPoint(64, 16) << "start filter freq";
    QTest::newRow("Label35") << "Label35" << QPoint(64, 72) << "filter freq base";
    QTest::newRow("Label36") << "Label36" << QPoint(72, 128) << "filter freq fall";
    QTest::newRow("Label37") << "Label37" << QPoint(80, 184) << "resonance";
    QTest::newRow("Label28") << "Label28" << QPoint(48, 16) << "loop envelope fall";
    QTest::newRow("Label29") << "Label29" << QPoint(88, 56) << "volume?";
    QTest::newRow("Label27") << "Label27" << QPoint(56, 96) << "echo feedback";
    QTest::newRow("Label32") << "Label32" << QPoint(280, 232) << "0";
    QTest::newRow("Label26") << "Label26" << QPoint(430, 40) << "Strange byte:";
    QTest::newRow("Label25") << "Label25" << QPoint(432, 0) << "Loop Iterations:";
    QTest::newRow("Label30") << "Label30" << QPoint(280, 192) << "MELKO note envelope control";
    QTest::newRow("Label31") << "Label31" << QPoint(280, 208) << "0";
    QTest::newRow("Label10") << "Label10" << QPoint(104, 288) << "P";
  }
  void labelsKeepTheirCornerAndFitTheirText() {
    QFETCH(QString, name);
    QFETCH(QPoint, topLeft);
    QFETCH(QString, text);
    auto* label = form().findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), topLeft);
    // horizontalAdvance is measured with the label's own font, so a change of font that widens the
    // text past the label's width fails here.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
  }

  // Every caption fits inside its control, and every control inside its
  // parent's frame, at the program's font.
  void noCaptionIsClipped() {
    // Walks every label in the window, including those inside group boxes, and checks each against
    // its direct parent.
    for (auto* label : form().findChildren<QLabel*>()) {
      QWidget* parent = label->parentWidget();
      // Status bar labels are laid out by the status bar itself, so their geometry is not a fixed
      // placement to check.
      if (parent == form().statusBar) continue;
      QRect inside = parent->rect();
      if (auto* box = qobject_cast<QGroupBox*>(parent)) {
        // Two pixels are taken from each side of a group box for its frame, so a label touching
        // the frame counts as clipped.
        inside.adjust(2, 2, -2, -2);
        // Besides staying inside the frame, a label must not overlap the box's title area as the
        // current style draws it.
        QVERIFY2(!groupBoxTitle(box).intersects(label->geometry()),
                 qPrintable(label->objectName()));
      }
      QVERIFY2(inside.contains(label->geometry()), qPrintable(label->objectName()));
    }
    // Covers push buttons, check boxes and radio buttons alike through the common base class.
    for (auto* button : form().findChildren<QAbstractButton*>()) {
      if (button->text().isEmpty()) continue;  // the grid's corner button
      // A step box is as narrow as its box: its caption (its name) is not shown.
      if (std::find(form().stepBoxes.begin(), form().stepBoxes.end(), button) !=
          form().stepBoxes.end())
        continue;
      // Push buttons get a flat 8 pixels for their bevel; check boxes and radio buttons need the
      // style's indicator width plus the gap between indicator and text before their caption
      // starts.
      const int indicator = qobject_cast<QPushButton*>(button)
                                ? 8
                                : button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                      button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
      // For example, a check box 65 pixels wide whose indicator and spacing take 20 pixels can
      // show at most 45 pixels of caption.
      QVERIFY2(
          button->fontMetrics().horizontalAdvance(button->text()) + indicator <= button->width(),
          qPrintable(button->text()));
    }
  }

  // Covers slider ranges and steps, the combo box's items, captions, the note grid's shape, the
  // enabled state of the MELKO controls and the value labels at start-up.
  void controlsStartAsTheTableSays() {
    QCOMPARE(form().startFilterFreqSlider->maximum(), 100);
    QCOMPARE(form().startFilterFreqFineSlider->maximum(), 1000);
    QCOMPARE(form().loopEnvelopeFallSlider->maximum(), 3000);
    QCOMPARE(form().echoFeedbackSlider->maximum(), 1000);
    QCOMPARE(form().noteHoldSlider->maximum(), 2500);
    QCOMPARE(form().volumeSlider->singleStep(), 1);
    QCOMPARE(form().volumeSlider->pageStep(), 1);
    QCOMPARE(form().waveTypeList->count(), 3);
    QCOMPARE(form().waveTypeList->itemText(1), QStringLiteral("SQUARE"));
    // The combo box starts with no item chosen and empty text even though it has three items; only
    // the user's choice sets it.
    QCOMPARE(form().waveTypeList->currentIndex(), -1);
    QCOMPARE(form().waveTypeList->currentText(), QString());
    QVERIFY(form().waveTypeList->isEditable());
    QCOMPARE(form().loopIterationsEdit->text(), QStringLiteral("0"));
    QCOMPARE(form().modeGroup->itemIndex(), 0);
    QCOMPARE(form().modeGroup->button(1)->text(), QStringLiteral("MELKO mode"));
    QCOMPARE(form().stopButton->text(), QStringLiteral("ShutUp..."));
    QCOMPARE(form().debugButton->text(), QStringLiteral("Show Debug"));
    QCOMPARE(form().noteGrid->rowCount(), 16);
    QCOMPARE(form().noteGrid->columnCount(), 2);
    // Row 1 starting 17 pixels down means the first row is 17 pixels tall.
    QCOMPARE(form().noteGrid->rowViewportPosition(1), 17);
    QVERIFY(!form().melkoStrangeByteEdit->isEnabled());
    QVERIFY(!form().melkoStrangeByteCaption->isEnabled());
    QVERIFY(form().strangeByteEdit->isEnabled());
    QCOMPARE(form().statusText(), QStringLiteral("Ready..."));
    for (auto* label :
         {form().startFilterFreqLabel, form().filterFreqBaseLabel, form().filterFreqFallLabel,
          form().resonanceLabel, form().loopEnvelopeFallLabel, form().volumeLabel,
          form().echoFeedbackLabel, form().noteHoldLabel, form().noteReleaseLabel})
      QCOMPARE(label->text(), QStringLiteral("0"));
  }

  // Each row of the control table names a control of the window, of its
  // kind; the sliders' positions are kept in the table's order.
  void everyTableRowIsAControl() {
    // Holds the position given to each slider in turn: 1 for the first slider row, 2 for the
    // second, and so on.
    std::vector<int> positions;
    for (const ControlRow& row : kControls) {
      const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
      QWidget* control = form().findChild<QWidget*>(name);
      QVERIFY2(control != nullptr, qPrintable(name));
      if (row.kind != ControlKind::Slider) continue;
      auto* slider = qobject_cast<QScrollBar*>(control);
      QVERIFY2(slider != nullptr, qPrintable(name));
      QCOMPARE(slider->maximum(), row.slider->max);
      // Setting each slider to its 1-based rank makes the window's positions list equal to 1, 2,
      // ..., n only when it keeps the sliders in table order.
      positions.push_back(static_cast<int>(positions.size()) + 1);
      slider->setValue(positions.back());
    }
    // A list out of table order or of a different length fails here, even when every slider reads
    // its position correctly.
    QCOMPARE(form().windowState().sliderPositions, positions);
  }

  // Tab moves through a group box's controls at the group box's place, and
  // through the radio group's buttons at its place; the step boxes, created
  // afterwards, come last.
  void tabOrderFollowsTheTable() {
    // Radio buttons appear by caption, as the chain below names them; the group box and the radio
    // group take no focus themselves, so only their contents are listed, at the place the table
    // gives them.
    const QStringList dialog = {
        "ScrollBar1",  "ScrollBar2",  "ScrollBar3",  "ScrollBar4",  "ScrollBar26", "ScrollBar27",
        "ScrollBar28", "ScrollBar29", "ScrollBar5",  "ScrollBar6",  "ScrollBar7",  "ComboBox1",
        "Button1",     "Button2",     "Button3",     "Edit1",       "Edit2",       "Button4",
        "VORT mode",   "MELKO mode",  "ScrollBar24", "ScrollBar25", "Edit3",       "CheckBox11",
        "Button5",     "StringGrid1", "Button6"};
    QStringList expected = dialog;
    // The 32 step boxes c0 to c31 follow the dialog's controls in creation order.
    for (int i = 0; i < 32; ++i) expected << QStringLiteral("c%1").arg(i);
    QStringList chain;
    QWidget* control = form().startFilterFreqSlider;
    do {
      // Keeps only widgets Tab can stop at: the window itself has no parent and a widget with a
      // focus proxy hands its focus to another, so listing either would add entries Tab never
      // lands on.
      if ((control->focusPolicy() & Qt::TabFocus) && control->parentWidget() != nullptr &&
          control->focusProxy() == nullptr) {
        // The two mode buttons have no useful object names, so the chain names them by their
        // captions.
        auto* button = qobject_cast<QRadioButton*>(control);
        chain << (button ? button->text() : control->objectName());
      }
      control = control->nextInFocusChain();
    } while (control != form().startFilterFreqSlider);
    // The chain is followed once around, from the first slider back to it, so both the order and
    // the absence of extra stops are checked.
    QCOMPARE(chain, expected);
  }

  // A value-initialised ProgramState is the reference: start-up must leave both records, the fine
  // offsets and the envelope positions at their zero values, with VORT mode chosen, the debug
  // window hidden and empty, and no error shown.
  void startUpWritesNothing() {
    const ProgramState& s = form().state();
    const ProgramState zero{};
    QCOMPARE(test::recordDifference(s.working, zero.working), QString());
    QCOMPARE(test::recordDifference(s.melko, zero.melko), QString());
    QCOMPARE(s.CurrentMode, PatchKind::Vort);
    QCOMPARE(s.FineOffsets, zero.FineOffsets);
    QCOMPARE(s.envelope.NoteHoldPos, 0);
    QCOMPARE(s.envelope.NoteReleasePos, 0);
    QCOMPARE(form().DebugShown(), 0);
    QCOMPARE(w->debug->logText(), QString());
    QVERIFY(!w->debug->isVisible());
    QVERIFY(w->errors.isEmpty());
  }

  // The label shows coarse/100 plus fine/100000: coarse 100 and fine 1000 give 1 + 0.01 = 1.01,
  // and fine 15 alone gives 0.00015.
  void filterLabelsShowCoarsePlusFine_data() {
    QTest::addColumn<int>("coarse");
    QTest::addColumn<int>("fine");
    QTest::addColumn<QString>("label");
    // Small results keep the number formatter's exponent form: coarse 0 with fine 1 is 0.00001,
    // which shows as 1E-5, while 0.0001 is shown in full.
    QTest::newRow("1.01") << 100 << 1000 << "1.01";
    QTest::newRow("1E-5") << 0 << 1 << "1E-5";
    QTest::newRow("0.0001") << 0 << 10 << "0.0001";
    QTest::newRow("0.00015") << 0 << 15 << "0.00015";
  }
  // Every coarse and fine pair follows the same rule, so each row is tried on all four pairs.
  void filterLabelsShowCoarsePlusFine() {
    QFETCH(int, coarse);
    QFETCH(int, fine);
    QFETCH(QString, label);
    const struct {
      QScrollBar* coarse;
      QScrollBar* fine;
      QLabel* label;
    } pairs[] = {
        {form().startFilterFreqSlider, form().startFilterFreqFineSlider,
         form().startFilterFreqLabel},
        {form().filterFreqBaseSlider, form().filterFreqBaseFineSlider, form().filterFreqBaseLabel},
        {form().filterFreqFallSlider, form().filterFreqFallFineSlider, form().filterFreqFallLabel},
        {form().resonanceSlider, form().resonanceFineSlider, form().resonanceLabel}};
    // Fine is set before coarse for each pair; the label read afterwards must reflect both
    // positions.
    for (const auto& p : pairs) {
      p.fine->setValue(fine);
      p.coarse->setValue(coarse);
      QCOMPARE(p.label->text(), label);
    }
    const TVORTStruct& r = form().state().working;
    const double expectedCoarse = coarse / 100.0;
    QCOMPARE(r.fVal0, expectedCoarse);
    QCOMPARE(r.fVal3, expectedCoarse);
    // Only the coarse part reaches the working record, as position/100; the fine part is kept
    // apart in FineOffsets, as position/100000.
    QCOMPARE(form().state().FineOffsets[2], fine / 100000.0);
  }

  // Moving the fine slider alone changes the label but leaves fVal1 at 0; moving the coarse slider
  // to 50 then writes 0.5, and the label adds the fine part kept earlier: 0.5 + 0.00015 = 0.50015.
  void fineSliderLeavesTheRecordAlone() {
    form().filterFreqBaseFineSlider->setValue(15);
    QCOMPARE(form().state().working.fVal1, 0.0);
    QCOMPARE(form().filterFreqBaseLabel->text(), QStringLiteral("0.00015"));
    form().filterFreqBaseSlider->setValue(50);
    QCOMPARE(form().state().working.fVal1, 0.5);
    QCOMPARE(form().filterFreqBaseLabel->text(), QStringLiteral("0.50015"));
    QCOMPARE(form().startFilterFreqLabel->text(), QStringLiteral("0"));
  }

  // These sliders write position/1000: 333 becomes 0.333 and 3000 becomes 3, with the label
  // dropping trailing zeros.
  void miscSlidersWriteTheirFields_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("ScrollBar5 at 1") << "ScrollBar5" << 1 << 0.001 << "0.001";
    QTest::newRow("ScrollBar5 at 3000") << "ScrollBar5" << 3000 << 3.0 << "3";
    QTest::newRow("ScrollBar6 at 1") << "ScrollBar6" << 1 << 0.001 << "0.001";
    QTest::newRow("ScrollBar6 at 2000") << "ScrollBar6" << 2000 << 2.0 << "2";
    QTest::newRow("ScrollBar7 at 333") << "ScrollBar7" << 333 << 0.333 << "0.333";
  }
  // Each row moves one slider and then checks all three fields, so a slider that writes a
  // neighbour's field or label fails.
  void miscSlidersWriteTheirFields() {
    QFETCH(QString, slider);
    QFETCH(int, position);
    QFETCH(double, value);
    QFETCH(QString, label);
    form().findChild<QScrollBar*>(slider)->setValue(position);
    const TVORTStruct& r = form().state().working;
    const struct {
      const char* slider;
      double field;
      QLabel* label;
    } fields[] = {{"ScrollBar5", r.fVal4, form().loopEnvelopeFallLabel},
                  {"ScrollBar6", r.fVal5, form().volumeLabel},
                  {"ScrollBar7", r.fVal6, form().echoFeedbackLabel}};
    for (const auto& f : fields) {
      // The unmoved sliders must leave their fields at 0.0 and their labels at "0".
      const bool moved = slider == QLatin1String(f.slider);
      QCOMPARE(f.field, moved ? value : 0.0);
      QCOMPARE(f.label->text(), moved ? label : QStringLiteral("0"));
    }
  }

  // In the truncating single-precision mode, 50/100 is shown as 0.49999999 rather than 0.5, and
  // adding a fine position of 1 gives 0.50000992 rather than 0.50001.
  void valueLabelsFollowTheTruncatingMode() {
    setNumericMode(NumericMode::TruncatingSingle);
    form().startFilterFreqSlider->setValue(50);
    QCOMPARE(form().startFilterFreqLabel->text(), QStringLiteral("0.49999999"));
    form().startFilterFreqFineSlider->setValue(1);
    QCOMPARE(form().startFilterFreqLabel->text(), QStringLiteral("0.50000992"));
    form().volumeSlider->setValue(5);
    // The stored volume is 5/1000 narrowed to single precision, written as a hexadecimal float so
    // that the exact value is compared.
    QCOMPARE(form().state().working.fVal5, 0x1.47ae14p-8);
  }

  // Envelope positions are shown as three hexadecimal digits, padded with zeros: 2500 is 9C4, 255
  // is 0FF and 0 is 000.
  void envelopeSlidersShowHexadecimal() {
    form().noteHoldSlider->setValue(2500);
    QCOMPARE(form().state().envelope.NoteHoldPos, 2500);
    QCOMPARE(form().noteHoldLabel->text(), QStringLiteral("9C4"));
    form().noteHoldSlider->setValue(0);
    QCOMPARE(form().state().envelope.NoteHoldPos, 0);
    QCOMPARE(form().noteHoldLabel->text(), QStringLiteral("000"));
    form().noteReleaseSlider->setValue(255);
    QCOMPARE(form().state().envelope.NoteReleasePos, 255);
    QCOMPARE(form().noteReleaseLabel->text(), QStringLiteral("0FF"));
  }

  // Only the low byte of the parsed integer is kept: 300 stores 300 - 256 = 44, -1 stores 255, and
  // $10 is read as hexadecimal 16.
  void edit1StoresTheLowByte_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("error");
    QTest::newRow("300") << "300" << 44 << QString();
    QTest::newRow("-1") << "-1" << 255 << QString();
    QTest::newRow("$10") << "$10" << 16 << QString();
    QTest::newRow("empty") << "" << 7 << "'' is not a valid integer value.";
    QTest::newRow("12a") << "12a" << 7 << "'12a' is not a valid integer value.";
    QTest::newRow("beyond 32 bits")
        << "$1FFFFFFFF" << 7 << "'$1FFFFFFFF' is not a valid integer value.";
  }
  // Rejected texts stay in the field as typed but leave the previous value, 7, in the record and
  // add exactly one error message naming the text.
  void edit1StoresTheLowByte() {
    QFETCH(QString, text);
    QFETCH(int, stored);
    QFETCH(QString, error);
    // Setting 7 first gives the failing rows a known earlier value to keep; it must itself be
    // accepted without an error.
    form().loopIterationsEdit->setText(QStringLiteral("7"));
    form().loopIterationsEdit->setText(text);
    QCOMPARE(int{form().state().working.cVal1}, stored);
    QCOMPARE(form().loopIterationsEdit->text(), text);
    QCOMPARE(w->errors, error.isEmpty() ? QStringList() : QStringList{error});
  }

  void eachEditWritesItsOwnField() {
    form().strangeByteEdit->setText(QStringLiteral("$1FF"));
    form().modeGroup->setItemIndex(1);
    form().melkoStrangeByteEdit->setText(QStringLiteral("0x10"));
    const ProgramState& s = form().state();
    QCOMPARE(int{s.working.cVal2}, 255);
    QCOMPARE(int{s.melko.strange2}, 16);
    QCOMPARE(int{s.melko.cVal3}, 0);
    QCOMPARE(int{s.working.cVal1}, 0);
  }

  // Clearing the field is itself a change, so the empty text is rejected first; then "1" is
  // stored, and "1x" is rejected while the record keeps 1.
  void typingIntoAnEditShowsEachRejectedText() {
    form().loopIterationsEdit->clear();
    QTest::keyClicks(form().loopIterationsEdit, QStringLiteral("1x"));
    QCOMPARE(int{form().state().working.cVal1}, 1);
    QCOMPARE(form().loopIterationsEdit->text(), QStringLiteral("1x"));
    QCOMPARE(w->errors, (QStringList{"'' is not a valid integer value.",
                                     "'1x' is not a valid integer value."}));
  }

  // The check box writes 1 or 0 to the MELKO record's flanger field.
  void flangerBoxWritesTheMelkoRecord() {
    form().flangerBox->setChecked(true);
    QCOMPARE(form().state().melko.flanger, 1);
    form().flangerBox->setChecked(false);
    QCOMPARE(form().state().melko.flanger, 0);
  }

  // Items map to 1, 2 and 4 for indexes 0, 1 and 2, and text that matches no item writes 0; typing
  // "SQUAR" gives 0 until the final E completes SQUARE, item 1, which writes 2.
  void waveTypeFollowsTheUsersChoice() {
    QComboBox* combo = form().waveTypeList;
    combo->setFocus();
    // From no choice (index -1), the first Down key selects index 0; two more reach index 2.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(int{form().state().working.cVal0}, 1);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(int{form().state().working.cVal0}, 4);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("SQUAR"));
    QCOMPARE(int{form().state().working.cVal0}, 0);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("E"));
    QCOMPARE(int{form().state().working.cVal0}, 2);
  }

  // The filter below records each EnabledChange on the MELKO-only controls, so the order in which
  // the mode switch enables or disables them is compared, not just the final state.
  void modeSwitchTogglesTheMelkoControlsInOrder() {
    EnabledOrder order;
    const QStringList expected = {"Label30",     "Label31",     "Label32", "Label34",
                                  "ScrollBar24", "ScrollBar25", "Edit3",   "CheckBox11"};
    for (const QString& name : expected)
      form().findChild<QWidget*>(name)->installEventFilter(&order);

    QTest::mouseClick(form().modeGroup->button(1), Qt::LeftButton);
    QCOMPARE(form().state().CurrentMode, PatchKind::Melko);
    QCOMPARE(order.names, expected);
    for (const QString& name : expected) QVERIFY(form().findChild<QWidget*>(name)->isEnabled());

    form().noteHoldSlider->setValue(100);
    form().noteReleaseSlider->setValue(200);
    form().melkoStrangeByteEdit->setText(QStringLiteral("5"));
    form().flangerBox->setChecked(true);
    form().startFilterFreqSlider->setValue(30);
    // A copy of the state taken while in MELKO mode, used to show that switching back to VORT
    // changes only the mode and the controls' enabled state.
    const ProgramState before = form().state();

    order.names.clear();
    QTest::mouseClick(form().modeGroup->button(0), Qt::LeftButton);
    QCOMPARE(form().state().CurrentMode, PatchKind::Vort);
    QCOMPARE(order.names, expected);
    for (const QString& name : expected) QVERIFY(!form().findChild<QWidget*>(name)->isEnabled());
    const ProgramState& after = form().state();
    // Both records, the envelope positions and the controls' own values must be unchanged by the
    // switch back to VORT mode.
    QCOMPARE(test::recordDifference(after.working, before.working), QString());
    QCOMPARE(test::recordDifference(after.melko, before.melko), QString());
    QCOMPARE(after.envelope.NoteHoldPos, 100);
    QCOMPARE(after.envelope.NoteReleasePos, 200);
    QCOMPARE(form().noteHoldSlider->value(), 100);
    QVERIFY(form().flangerBox->isChecked());
  }

 private:
  // Asks the group box's style for the rectangle where it draws the title, using an option filled
  // from the box, so the check follows whatever style the tests run under.
  static QRect groupBoxTitle(QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
  }

  // Event filter that appends the name of each watched widget when its enabled state changes, in
  // the order the events arrive.
  struct EnabledOrder : QObject {
    QStringList names;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::EnabledChange) names << watched->objectName();
      // Returning false lets the event reach the widget as usual, so recording the order does not
      // change the behaviour under test.
      return false;
    }
  };
};

}  // namespace vortsg

// Builds the application object needed by the widgets and runs every private slot as a test,
// calling init and cleanup around each one.
QTEST_MAIN(vortsg::MainWindowTest)
#include "main_window_test.moc"
