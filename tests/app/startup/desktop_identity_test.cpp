// How the program names itself to the desktop.
#include "startup/desktop_identity.h"

#include <QApplication>
#include <QtTest>

#include "program_info.h"
#include "window_fixture.h"

namespace vortsg {

class DesktopIdentityTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before every test function, so all of them see the names and icons it sets on the
  // application object.
  void initTestCase() { setUpDesktopIdentity(); }

  void namesMatchTheInstalledFiles() {
    QCOMPARE(QApplication::applicationName(), QStringLiteral("vortsg"));
    // The version and desktop id are checked against the program's own constants, so the test
    // follows them when they change.
    QCOMPARE(QApplication::applicationVersion(), QString::fromLatin1(kProgramVersion));
    QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(kDesktopId));
  }

  void everyWindowHasTheIconAtEverySize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d px", size) << size;
  }
  void everyWindowHasTheIconAtEverySize() {
    QFETCH(int, size);
    Windows w;
    // Both windows of the fixture, the main form and the debug window, must carry the icon at the
    // size of each data row.
    for (const QWidget* window :
         {static_cast<QWidget*>(w.form.get()), static_cast<QWidget*>(w.debug.get())}) {
      const QIcon icon = window->windowIcon();
      // The size must be one the icon lists itself, not only one it could be scaled to.
      QVERIFY(icon.availableSizes().contains(QSize(size, size)));
      const QImage image = icon.pixmap(size).toImage();
      QCOMPARE(image.size(), QSize(size, size));
      // Drawn, not blank: the corner is clear and the middle is not.
      QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
      QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) > 0);
    }
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::DesktopIdentityTest)
#include "desktop_identity_test.moc"
