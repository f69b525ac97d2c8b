// Which controls hand typed characters to the window's key handler: the
// character still reaches the control, and keys that a control ignores are
// not handed over a second time by the window.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "main_window/main_menu.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {

class KeyRoutingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  TForm1& form() { return *w->form; }

  // Types one character as the user would: into whatever has the focus.
  void typeInto(QWidget* control, char key) {
    control->setFocus();
    QVERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), key);
  }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    form().modeGroup->setItemIndex(1);  // enables the MELKO-only controls
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
  }
  void cleanup() { w.reset(); }

  void controlsHandTheirKeysOn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("routed");
    for (const char* name : {"ScrollBar1", "ScrollBar4", "ScrollBar5", "ScrollBar7", "ScrollBar24",
                             "ScrollBar25", "ScrollBar26", "ScrollBar29", "ComboBox1", "Button1",
                             "Button2", "Button3", "Button4", "Button5", "Button6", "CheckBox11"})
      QTest::newRow(name) << name << true;
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) QTest::newRow(name) << name << false;
  }
  void controlsHandTheirKeysOn() {
    QFETCH(QString, name);
    QFETCH(bool, routed);
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    QSignalSpy stop(&form(), &TForm1::stopRequested);
    auto* control = form().findChild<QWidget*>(name);
    QVERIFY(control);
    typeInto(control, 'z');
    typeInto(control, 'X');
    typeInto(control, 'a');
    QCOMPARE(generate.count(), routed ? 1 : 0);
    QCOMPARE(stop.count(), routed ? 1 : 0);
  }

  void radioButtonsKeepTheirKeys() {
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    for (int i : {0, 1}) {
      form().modeGroup->setItemIndex(i);
      typeInto(form().modeGroup->button(i), 'Z');
    }
    QCOMPARE(generate.count(), 0);
  }

  void theKeyStillReachesTheControl() {
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    typeInto(form().waveTypeList, 'z');
    QCOMPARE(form().waveTypeList->currentText(), QStringLiteral("z"));
    QCOMPARE(generate.count(), 1);
    typeInto(form().loopIterationsEdit, 'z');
    QCOMPARE(form().loopIterationsEdit->text(), QStringLiteral("0z"));
    QCOMPARE(w->errors, QStringList{"'0z' is not a valid integer value."});
  }

  void theWindowItselfHandsItsKeysOn() {
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    form().setFocus();
    QCOMPARE(QApplication::focusWidget(), &form());
    QTest::keyClick(&form(), 'z');
    QCOMPARE(generate.count(), 1);
  }

  // A menu opened with the mouse and closed with Escape leaves the focus
  // with the menu bar, in a freshly started window too: Z and X still
  // work, and the menus' letters stay the menu bar's.
  void theWindowsKeysWorkAfterAMenuClosedWithEscape() {
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    QSignalSpy stop(&form(), &TForm1::stopRequested);
    QMenuBar* bar = form().menuBar;
    QAction* file = bar->actions().front();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QTRY_VERIFY(file->menu()->isVisible());
    QTest::keyClick(file->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!file->menu()->isVisible());
    QCOMPARE(form().focusWidget(), bar);
    // Typed into the window, as the desktop delivers them.
    QTest::keyClick(form().windowHandle(), 'z');
    QCOMPARE(generate.count(), 1);
    QTest::keyClick(form().windowHandle(), 'x');
    QCOMPARE(stop.count(), 1);
    QTest::keyClick(form().windowHandle(), 'e');
    QTRY_VERIFY(bar->actions().at(1)->menu()->isVisible());
    QCOMPARE(generate.count() + stop.count(), 2);
  }

  void focusMovingKeysAreNotCharacters() {
    QSignalSpy generate(&form(), &TForm1::generateRequested);
    QSignalSpy stop(&form(), &TForm1::stopRequested);
    form().startFilterFreqSlider->setFocus();
    QTest::keyClick(form().startFilterFreqSlider, Qt::Key_Tab);
    QTest::keyClick(form().startFilterFreqSlider, Qt::Key_Right);
    QCOMPARE(generate.count() + stop.count(), 0);
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::KeyRoutingTest)
#include "key_routing_test.moc"
