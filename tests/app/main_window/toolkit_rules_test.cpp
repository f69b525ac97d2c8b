// The rules the program relies on when it sets a control's value: a
// handler runs when the value changes, whoever changed it, except that the
// program selecting a drop-down item runs nothing. Each case plants a marker
// in the state that only a run of the handler would overwrite.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

// Each test slot below runs against a fresh Windows that init builds and cleanup destroys, so a
// marker planted in one case never reaches the next.
class ToolkitRulesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }
  ProgramState& state() { return w->form->state(); }

 private slots:
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  void sliderClampsAndRunsItsHandlerOnlyOnChange() {
    QScrollBar* slider = form().startFilterFreqSlider;
    // 150 is past the maximum and is stored as 100; that is a change from the start, so the
    // handler runs and writes 1.0 and the label "1".
    slider->setValue(150);
    QCOMPARE(slider->value(), 100);
    QCOMPARE(state().working.fVal0, 1.0);
    QCOMPARE(form().startFilterFreqLabel->text(), QStringLiteral("1"));

    // 0.25 is the marker: setting 100 again, or 1000 (clamped to 100), leaves the value unchanged,
    // so the handler must not overwrite it.
    state().working.fVal0 = 0.25;
    slider->setValue(100);
    slider->setValue(1000);
    QCOMPARE(state().working.fVal0, 0.25);

    // -5 clamps to the minimum 0, which is a change, so the handler runs and writes 0.0 over the
    // marker.
    slider->setValue(-5);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(state().working.fVal0, 0.0);
  }

  void userMovingASliderRunsItsHandler() {
    QScrollBar* slider = form().echoFeedbackSlider;
    slider->setFocus();
    // A Right key press steps the value from 0 to 1, which the handler turns into 0.001; the page
    // step then moves it from 1 to 2.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 1);
    QCOMPARE(state().working.fVal6, 0.001);
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(slider->value(), 2);
    QCOMPARE(form().echoFeedbackLabel->text(), QStringLiteral("0.002"));
  }

  void checkBoxRunsItsHandlerOnlyOnChange() {
    form().flangerBox->setChecked(true);
    QCOMPARE(state().melko.flanger, 1);
    // 7 is a value the handler never writes; checking an already checked box must leave it in
    // place.
    state().melko.flanger = 7;
    form().flangerBox->setChecked(true);
    QCOMPARE(state().melko.flanger, 7);
    form().flangerBox->setChecked(false);
    QCOMPARE(state().melko.flanger, 0);
  }

  void editRunsItsHandlerOnlyOnChange() {
    form().loopIterationsEdit->setText(QStringLiteral("5"));
    QCOMPARE(int{state().working.cVal1}, 5);
    state().working.cVal1 = 99;
    form().loopIterationsEdit->setText(QStringLiteral("5"));
    QCOMPARE(int{state().working.cVal1}, 99);

    // Setting "abc" a second time is no change, so the error appears only once in w->errors.
    form().loopIterationsEdit->setText(QStringLiteral("abc"));
    form().loopIterationsEdit->setText(QStringLiteral("abc"));
    QCOMPARE(w->errors, QStringList{"'abc' is not a valid integer value."});
  }

  void radioGroupRunsModeClickOnlyOnChange() {
    form().modeGroup->setItemIndex(1);
    QCOMPARE(state().CurrentMode, PatchKind::Melko);
    QVERIFY(form().melkoStrangeByteEdit->isEnabled());

    // 5 is used only as a marker; reselecting item 1 in code and clicking its already checked
    // button must both leave it untouched.
    state().CurrentMode = static_cast<PatchKind>(5);
    form().modeGroup->setItemIndex(1);
    QTest::mouseClick(form().modeGroup->button(1), Qt::LeftButton);
    QCOMPARE(state().CurrentMode, static_cast<PatchKind>(5));

    form().modeGroup->setItemIndex(0);
    QCOMPARE(state().CurrentMode, PatchKind::Vort);
    QVERIFY(!form().melkoStrangeByteEdit->isEnabled());
  }

  void focusedButtonPressesOnEnterAndSpace() {
    form().debugButton->setFocus();
    // Return and Space each press the focused button, and each press toggles DebugShown: first to
    // 1, then back to 0.
    QTest::keyClick(form().debugButton, Qt::Key_Return);
    QCOMPARE(form().DebugShown(), 1);
    QTest::keyClick(form().debugButton, Qt::Key_Space);
    QCOMPARE(form().DebugShown(), 0);
  }

  void programSelectingAWaveTypeRunsNothing() {
    QComboBox* combo = form().waveTypeList;
    // Neither setCurrentIndex nor setEditText runs the handler, so cVal0 keeps its starting 0.
    combo->setCurrentIndex(2);
    QCOMPARE(combo->currentText(), QStringLiteral("NOISE"));
    combo->setEditText(QStringLiteral("SAW"));
    QCOMPARE(int{state().working.cVal0}, 0);

    combo->setCurrentIndex(-1);
    QCOMPARE(combo->currentText(), QString());
    // What a pick in the list sends; the field shows no item.
    emit combo->activated(1);
    QCOMPARE(int{state().working.cVal0}, 0);

    // With item 1 shown, activated(1) runs the handler, which writes 2.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCOMPARE(int{state().working.cVal0}, 2);
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::ToolkitRulesTest)
#include "toolkit_rules_test.moc"
