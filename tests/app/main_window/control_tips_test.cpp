// Every control of the dialog area has a tip saying what it changes in the
// sound; a slider's tip gives the range its label shows at either end.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

class ControlTipsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }

  // The tip Qt shows over a widget: its own, else the nearest parent's
  // within the dialog area.
  QString shownTip(QWidget* widget) {
    for (; widget != nullptr && widget != form().dialogArea; widget = widget->parentWidget())
      if (!widget->toolTip().isEmpty()) return widget->toolTip();
    return {};
  }

 private slots:
  void init() { w = std::make_unique<Windows>(); }
  void cleanup() { w.reset(); }

  void everyControlAndCaptionHasATip() {
    int controls = 0;
    for (QWidget* widget : form().dialogArea->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractSlider*>(widget) ||
                           qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                           qobject_cast<QAbstractButton*>(widget) ||
                           qobject_cast<QTableWidget*>(widget) || qobject_cast<QLabel*>(widget);
      // The status bar's text is the program's report, not a control.
      if (!control || form().statusBar->isAncestorOf(widget)) continue;
      ++controls;
      QVERIFY2(shownTip(widget).size() > 20, qPrintable(widget->objectName()));
    }
    QVERIFY(controls > 80);  // 13 sliders, 32 step boxes, buttons, edits, labels
  }

  // Moved to either end, each slider's label shows what its tip says.
  void sliderTipsGiveTheRangeTheLabelShows() {
    const auto labelTexts = [this] {
      QMap<QLabel*, QString> texts;
      for (QLabel* label : form().dialogArea->findChildren<QLabel*>())
        texts.insert(label, label->text());
      return texts;
    };
    int sliders = 0;
    for (QScrollBar* slider : form().dialogArea->findChildren<QScrollBar*>()) {
      if (slider->objectName().startsWith(QStringLiteral("ScrollBar")))
        ++sliders;
      else
        continue;
      slider->setValue(slider->maximum());
      const QMap<QLabel*, QString> after = labelTexts();
      slider->setValue(0);
      const QMap<QLabel*, QString> before = labelTexts();
      QStringList changed;
      for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
          changed << QStringLiteral("From %1 to %2 in steps of ")
                         .arg(it.value(), after.value(it.key()));
      QCOMPARE(changed.size(), 1);
      QVERIFY2(slider->toolTip().contains(changed[0]),
               qPrintable(slider->toolTip() + " / " + changed[0]));
    }
    QCOMPARE(sliders, 13);
    QVERIFY(
        form().volumeSlider->toolTip().endsWith(QStringLiteral("From 0 to 3 in steps of 0.001.")));
    QVERIFY(form().noteHoldSlider->toolTip().endsWith(
        QStringLiteral("From 000 to 9C4 in steps of 001.")));
  }

  // The byte fields keep the low byte of what is typed; the buttons name
  // the keys that do the same.
  void fieldsGiveTheirRangeAndButtonsTheirKeys() {
    for (QLineEdit* edit :
         {form().loopIterationsEdit, form().strangeByteEdit, form().melkoStrangeByteEdit})
      QVERIFY2(edit->toolTip().endsWith(QStringLiteral("From 0 to 255.")),
               qPrintable(edit->toolTip()));
    QVERIFY(form().generateButton->toolTip().contains(QStringLiteral("(Z, F5")));
    QVERIFY(form().stopButton->toolTip().contains(QStringLiteral("(X, Shift+F5")));
    QVERIFY(form().debugButton->toolTip().contains(QStringLiteral("F12")));
    for (const QString& wave :
         {QStringLiteral("SAW"), QStringLiteral("SQUARE"), QStringLiteral("NOISE")})
      QVERIFY(form().waveTypeList->toolTip().contains(wave));
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::ControlTipsTest)
#include "control_tips_test.moc"
