// Generate, stop and Save WAV as the window runs them: the log entries and
// dumps, the status texts, the fine offsets put back, the keys, the saved
// image, and what survives each failure. The tests run without a sound
// server (see CMakeLists.txt): playback only reports that it cannot play.
#include <sys/resource.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocalServer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "audio/player.h"
#include "controls/fine_offsets.h"
#include "debug/debug_window.h"
#include "main_window/main_menu.h"
#include "scoped_environment.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"
#include "support/file_size_limit.h"
#include "support/qt_adapters.h"
#include "support/record_builders.h"
#include "widgets/radio_group.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

using test::Bytes;
using test::bytesOf;
using test::recordDifference;

// fVal0..fVal3, the four filter values, as they lie in the record.
Bytes filterFields(const TVORTStruct& r) {
  return bytesOf({reinterpret_cast<const std::uint8_t*>(&r), 4 * sizeof(double)});
}

// What a renderer of its own makes of a record: the image the program must
// have saved for a record without noise.
template <typename Renderer, typename Record>
Bytes renderedAlone(const Record& record) {
  Renderer renderer;
  Bytes image(kRenderBufferBytes);
  image.resize(std::size_t(renderer.render(record, image)));
  return image;
}

using test::FileSizeLimit;

}  // namespace

class GenerateTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  std::unique_ptr<QTemporaryDir> dir;
  std::int64_t renderMs = 0;  // what the clock says each render takes
  QStringList statusAtClock;  // the status text at each clock reading
  QString chosenFile;         // what saveWavDialog returns
  int dialogRuns = 0;
  QStringList audioLines;

  TForm1& form() { return *w->form; }
  TVORTStruct& working() { return form().state().working; }
  QString log() { return w->debug->logText(); }
  QString path(const QString& name) { return dir->filePath(name); }

  static bool withoutSoundServer() {
    return qEnvironmentVariable("PULSE_SERVER").endsWith(QStringLiteral("vortsg-no-audio"));
  }
  void generate() { QTest::mouseClick(form().generateButton, Qt::LeftButton); }
  void showWindow() {
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
  }
  void saveWav(const QString& file) {
    chosenFile = file;
    QTest::mouseClick(form().saveWavButton, Qt::LeftButton);
  }
  Bytes currentImage() {
    const auto image = form().images().image();
    return {image.begin(), image.end()};
  }

  // A loud two-pass sawtooth with coarse and fine parts in the filter values.
  void setSawRecord() {
    form().startFilterFreqSlider->setValue(33);
    form().startFilterFreqFineSlider->setValue(5);
    form().filterFreqBaseSlider->setValue(33);
    form().filterFreqFallSlider->setValue(99);
    form().filterFreqFallFineSlider->setValue(1000);
    form().resonanceSlider->setValue(10);
    form().loopEnvelopeFallSlider->setValue(990);
    form().volumeSlider->setValue(1000);
    form().echoFeedbackSlider->setValue(300);
    form().loopIterationsEdit->setText(QStringLiteral("1"));
    working().cVal0 = 1;
    for (int i = 0; i < kSteps; ++i) working().notes[i] = std::int16_t(700 + 25 * i);
  }
  // The record as Generate renders it: coarse plus fine.
  TVORTStruct renderedRecord() { return withFineOffsets(working(), form().state().FineOffsets); }

 private slots:
  void init() {
    w = std::make_unique<Windows>();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    renderMs = 0;
    statusAtClock.clear();
    dialogRuns = 0;
    audioLines.clear();
    form().tickCount = [this] {
      statusAtClock << form().statusText();
      return statusAtClock.size() % 2 == 1 ? std::int64_t{1000} : 1000 + renderMs;
    };
    form().saveWavDialog = [this] {
      ++dialogRuns;
      return chosenFile;
    };
    form().player()->warn = [this](const QString& line) { audioLines << line; };
    form().debugButton->click();  // shows the debug window with an empty log
  }
  void cleanup() {
    w.reset();
    dir.reset();
  }

  void generateLogsTheRecordItRenders_data() {
    QTest::addColumn<bool>("untouched");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expectedLog");
    QTest::newRow("untouched VORT")
        << true << 0
        << "Generating VORT sample.....\r\n"
           "Dumping VORT struct:\r\n\tfVal0: 0\r\n\tfVal1: 0\r\n\tfVal2: 0\r\n\tfVal3: 0\r\n"
           "\tfVal4: 0\r\n\r\n\tcVal0: 0\r\n\tcVal1: 0\r\n\r\n\tfVal5: 0\r\n\tfVal6: 0\r\n\r\n"
           "\tcVal2: 0\r\n\r\n";
    QTest::newRow("VORT shows coarse plus fine")
        << false << 0
        << "Generating VORT sample.....\r\n"
           "Dumping VORT struct:\r\n\tfVal0: 0.33005\r\n\tfVal1: 0.33\r\n\tfVal2: 1\r\n"
           "\tfVal3: 0.1\r\n\tfVal4: 0.99\r\n\r\n\tcVal0: 1\r\n\tcVal1: 1\r\n\r\n\tfVal5: 1\r\n"
           "\tfVal6: 0.3\r\n\r\n\tcVal2: 0\r\n\r\n";
    // The sums, converted to 32-bit floats and widened exactly for the dump.
    QTest::newRow("MELKO shows the sums as 32-bit floats")
        << false << 1
        << "Generating MELKO sample.....\r\n"
           "Dumping MELKO struct:\r\n\tfVal0: 0.33004999\r\n\tfVal1: 0.33000001\r\n"
           "\tfVal2: 1\r\n\tfVal3: 0.1\r\n\tfVal4: 0.99000001\r\n\tfVal5: 1\r\n"
           "\tfVal6: 0.30000001\r\n\r\n\tcVal0: 1\r\n\tcVal1: 1\r\n\tcVal2: 0\r\n\tcVal3: 0\r\n";
  }
  void generateLogsTheRecordItRenders() {
    QFETCH(bool, untouched);
    QFETCH(int, mode);
    QFETCH(QString, expectedLog);
    if (!untouched) setSawRecord();
    form().modeGroup->setItemIndex(mode);
    generate();
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(log(), expectedLog);
    QCOMPARE(form().images().RenderByteCount(), imageBytes(untouched ? 1 : 2));
  }

  void manyGeneratesLeaveTheFilterValuesAsTheyWere() {
    setSawRecord();
    form().filterFreqBaseFineSlider->setValue(7);
    form().resonanceFineSlider->setValue(999);
    const Bytes before = filterFields(working());
    for (int mode : {0, 1, 0}) {
      form().modeGroup->setItemIndex(mode);
      for (int i = 0; i < 4; ++i) generate();
    }
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(filterFields(working()), before);
    // Every VORT dump shows coarse plus fine, never fine added twice.
    QCOMPARE(log().count(QStringLiteral("\tfVal0: 0.33005\r\n")), 4);
    QCOMPARE(log().count(QStringLiteral("Generating VORT sample")), 8);
    QCOMPARE(log().count(QStringLiteral("Generating MELKO sample")), 4);
  }

  void statusShowsTheRenderTime_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("status");
    QTest::newRow("0 ms") << 0 << qint64{0} << "Generated in: 0s";
    QTest::newRow("15 ms") << 0 << qint64{15} << "Generated in: 0.015s";
    QTest::newRow("1234 ms") << 0 << qint64{1234} << "Generated in: 1.234s";
    QTest::newRow("five digits") << 0 << qint64{123456} << "Generated in: 123.46s";
    // After a MELKO render the division is cut to single precision.
    QTest::newRow("MELKO 15 ms") << 1 << qint64{15} << "Generated in: 0.015s";
    QTest::newRow("MELKO 0 ms") << 1 << qint64{0} << "Generated in: 0s";
  }
  void statusShowsTheRenderTime() {
    QFETCH(int, mode);
    QFETCH(qint64, ms);
    QFETCH(QString, status);
    form().modeGroup->setItemIndex(mode);
    renderMs = ms;
    generate();
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(form().statusText(), status);
    QCOMPARE(statusAtClock, QStringList({"Generating....", "Generating...."}));
  }

  void zGeneratesFromTheControlsThatRouteKeys_data() {
    QTest::addColumn<QString>("control");  // empty: the window itself
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<int>("generates");
    for (const bool active : {true, false}) {
      const auto row = [active](const char* name) -> QTestData& {
        return QTest::newRow(
            qPrintable(QString::fromLatin1(name) + (active ? "" : ", another window active")));
      };
      row("window") << "" << active << 1;
      row("slider") << "ScrollBar1" << active << 1;
      row("fine slider") << "ScrollBar29" << active << 1;
      row("drop-down") << "ComboBox1" << active << 1;
      row("Save WAV button") << "Button4" << active << 1;
      row("ShutUp button") << "Button5" << active << 1;
      row("loop edit") << "Edit1" << active << 0;
    }
  }
  // While another window is active (as when a file dialog has just closed),
  // keys still arrive at the main window's focused control, and each z runs
  // one Generate.
  void zGeneratesFromTheControlsThatRouteKeys() {
    QFETCH(QString, control);
    QFETCH(bool, windowActive);
    QFETCH(int, generates);
    showWindow();
    QWidget* target = control.isEmpty() ? &form() : form().findChild<QWidget*>(control);
    QVERIFY(target);
    QWidget otherWindow;
    if (!windowActive) {
      otherWindow.show();
      otherWindow.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
      QCOMPARE(QApplication::focusWidget(), nullptr);
    }
    if (target == &form())
      form().focusWidget()->clearFocus();
    else
      target->setFocus();
    QTest::keyClick(target, 'z');
    QTest::keyClick(target, 'x');
    QCOMPARE(log().count(QStringLiteral("Generating VORT sample")), generates);
    QCOMPARE(form().statusText(),
             generates ? QStringLiteral("Generated in: 0s") : QStringLiteral("Ready..."));
  }

  void eachRepeatedZRunsOneGenerate() {
    showWindow();
    form().startFilterFreqSlider->setFocus();
    for (int i = 0; i < 3; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"), true);
      QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    QCOMPARE(log().count(QStringLiteral("Generating VORT sample")), 3);
  }

  // The player holds the image it plays while later Generates render; with
  // noise every render differs, so a render into a held image would show.
  void aHeldImageStaysAsItWasThroughLaterGenerates() {
    setSawRecord();
    working().cVal0 = 4;
    generate();
    const std::shared_ptr<const RenderedImage> held = form().images().shared();
    const Bytes heldBytes(held->bytes().begin(), held->bytes().end());
    for (int mode : {0, 1, 0}) {
      form().modeGroup->setItemIndex(mode);
      generate();
      QVERIFY(currentImage() != heldBytes);
    }
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(Bytes(held->bytes().begin(), held->bytes().end()), heldBytes);
  }

  void saveWavWritesTheImageUnchanged() {
    setSawRecord();
    generate();
    saveWav(path("a.wav"));
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(dialogRuns, 1);
    const Bytes saved = test::readFile(path("a.wav"));
    QCOMPARE(saved, renderedAlone<VortRenderer>(renderedRecord()));
    saveWav(path("b.wav"));
    QCOMPARE(test::readFile(path("b.wav")), saved);
    saveWav(path("a.wav"));
    QCOMPARE(test::readFile(path("a.wav")), saved);
  }

  void saveWavAfterAModeSwitchWritesTheEarlierImage() {
    setSawRecord();
    generate();
    const Bytes vortImage = currentImage();
    form().modeGroup->setItemIndex(1);
    saveWav(path("vort.wav"));
    QCOMPARE(test::readFile(path("vort.wav")), vortImage);

    generate();
    saveWav(path("melko.wav"));
    const Bytes melkoImage = test::readFile(path("melko.wav"));
    QCOMPARE(melkoImage, renderedAlone<MelkoRenderer>(form().state().melko));
    QVERIFY(melkoImage != vortImage);
    form().modeGroup->setItemIndex(0);
    saveWav(path("melko again.wav"));
    QCOMPARE(test::readFile(path("melko again.wav")), melkoImage);
    QCOMPARE(w->errors, QStringList());
  }

  void saveWavFollowsALinkAndKeepsIt() {
    QFile old(path("real.wav"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the previous sound");
    old.close();
    QVERIFY(QFile::link(path("real.wav"), path("link.wav")));
    setSawRecord();
    generate();
    saveWav(path("link.wav"));
    QCOMPARE(w->errors, QStringList());
    QVERIFY(QFileInfo(path("link.wav")).isSymLink());
    QCOMPARE(test::readFile(path("real.wav")), currentImage());
  }

  void saveWavBeforeAnyGenerateWritesNothing() {
    saveWav(path("early.wav"));
    QCOMPARE(w->errors, QStringList{"There is no sound to save yet. Press Generate first."});
    QCOMPARE(dialogRuns, 0);
    QVERIFY(QDir(dir->path()).isEmpty());
  }

  void cancellingSaveWavWritesNothing() {
    generate();
    saveWav(QString());
    QCOMPARE(dialogRuns, 1);
    QCOMPARE(w->errors, QStringList());
    QVERIFY(QDir(dir->path()).isEmpty());
  }

  // saveWavDialog as the window sets it up: the dialog's settings, and a file
  // chosen without its suffix replacing the existing one without a question.
  void theDialogReplacesAFileWithoutAsking() {
    QFile old(path("old.wav"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Windows fresh;
    fresh.form->player()->warn = [](const QString&) {};
    fresh.form->generateButton->click();
    QStringList filters;
    QString suffix;
    bool replacesWithoutAsking = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      filters = dialog->nameFilters();
      suffix = dialog->defaultSuffix();
      replacesWithoutAsking = dialog->testOption(QFileDialog::DontConfirmOverwrite) &&
                              dialog->acceptMode() == QFileDialog::AcceptSave;
      // Typed as a person does: once the name field has the focus,
      // selectFile() no longer changes its text.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!name) return dialog->reject();
      name->setText(path("old"));
      static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(10);
    fresh.form->saveWavButton->click();
    QCOMPARE(filters, QStringList{"Microsoft Audio File(*.wav)"});
    QCOMPARE(suffix, QStringLiteral("wav"));
    QVERIFY(replacesWithoutAsking);
    QCOMPARE(fresh.errors, QStringList());
    const auto image = fresh.form->images().image();
    QCOMPARE(test::readFile(path("old.wav")), Bytes(image.begin(), image.end()));
  }

  void aFailedSaveLeavesEveryFileAsItWas_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<rlim_t>("fileSizeLimit");
    QTest::addColumn<QString>("error");
    QTest::newRow("target is a folder") << "folder" << RLIM_INFINITY << "File access denied.";
    QTest::newRow("folder missing") << "missing/a.wav" << RLIM_INFINITY << "File not found.";
    QTest::newRow("write fails midway")
        << "old.wav" << rlim_t{65536} << QStringLiteral("I/O error %1.").arg(EFBIG);
  }
  void aFailedSaveLeavesEveryFileAsItWas() {
    QFETCH(QString, target);
    QFETCH(rlim_t, fileSizeLimit);
    QFETCH(QString, error);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    QFile old(path("old.wav"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the previous sound");
    old.close();
    const QStringList entriesBefore = QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
    setSawRecord();
    generate();
    {
      FileSizeLimit limit(fileSizeLimit);
      saveWav(path(target));
    }
    QCOMPARE(w->errors, QStringList{error});
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    QCOMPARE(test::readFile(path("old.wav")), bytesOf("the previous sound"));
    QVERIFY(QDir(path("folder")).isEmpty());

    saveWav(path("old.wav"));
    QCOMPARE(test::readFile(path("old.wav")), currentImage());
  }

  void aFailedRenderKeepsTheLastImage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("startFilter");
    QTest::newRow("VORT") << 0 << 1e300;
    QTest::newRow("MELKO") << 1 << 1e30;
  }
  // The note start scales the start filter value by the loop envelope fall,
  // which overflows.
  void aFailedRenderKeepsTheLastImage() {
    QFETCH(int, mode);
    QFETCH(double, startFilter);
    setSawRecord();
    generate();
    const Bytes lastImage = currentImage();
    form().modeGroup->setItemIndex(mode);
    working().fVal0 = startFilter;
    working().fVal4 = 1e10;
    const TVORTStruct record = working();
    generate();
    QCOMPARE(w->errors, QStringList{"Floating point overflow."});
    QCOMPARE(form().statusText(), QStringLiteral("Generating...."));
    QCOMPARE(recordDifference(working(), record), QString());
    QCOMPARE(form().images().RenderByteCount(), std::int32_t(lastImage.size()));
    QCOMPARE(currentImage(), lastImage);
    QCOMPARE(numericMode(), NumericMode::StartUp);
    saveWav(path("kept.wav"));
    QCOMPARE(test::readFile(path("kept.wav")), lastImage);
  }

  void aFullLogEndsGenerateBeforeTheRender_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("VORT") << 0;
    QTest::newRow("MELKO") << 1;
  }
  void aFullLogEndsGenerateBeforeTheRender() {
    QFETCH(int, mode);
    setSawRecord();
    generate();
    const Bytes lastImage = currentImage();
    const QString lastLog = log();
    const TVORTStruct record = working();
    statusAtClock.clear();
    form().modeGroup->setItemIndex(mode);
    w->debug->setCapacity(lastLog.size() + 10);
    generate();
    QCOMPARE(w->errors, QStringList{"Text exceeds memo capacity."});
    QCOMPARE(form().statusText(), QStringLiteral("Generating...."));
    QCOMPARE(statusAtClock, QStringList());  // nothing was rendered
    QCOMPARE(log(), lastLog);
    QCOMPARE(recordDifference(working(), record), QString());
    QCOMPARE(currentImage(), lastImage);
  }

  // The audio output is looked for from the start, in the background; that
  // it is missing is said at the first Generate, not while the window starts.
  void noAudioOutputIsSaidBeforeTheFirstGenerate() {
    if (!withoutSoundServer())
      QSKIP("needs the environment without a sound server that ctest sets");
    QTest::qWait(200);
    QCOMPARE(audioLines, QStringList());
    generate();
    generate();
    QCOMPARE(audioLines.size(), 1);
  }

  // Standard error is out of sight for a program started from the desktop:
  // the menu bar shows a sign at its right end, beside the menus and above
  // the dialog area, with what failed in its tip.
  void withoutAudioOutputTheMenuBarShowsASign() {
    if (!withoutSoundServer())
      QSKIP("needs the environment without a sound server that ctest sets");
    showWindow();
    QWidget* sign = form().menuBar->cornerWidget(Qt::TopRightCorner);
    QVERIFY(sign);
    QCOMPARE(sign->objectName(), QStringLiteral("noSoundSign"));
    const QSize windowSize = form().size();
    const QRect dialogArea = form().dialogArea->geometry();
    QVERIFY(!sign->isVisible());

    generate();
    QVERIFY(sign->isVisible());
    QVERIFY2(sign->toolTip().startsWith(QStringLiteral("No audio output found (")),
             qPrintable(sign->toolTip()));
    QCOMPARE(form().statusText(), QStringLiteral("Generated in: 0s"));
    const QRect signArea(sign->mapTo(&form(), QPoint(0, 0)), sign->size());
    const QList<QAction*> menus = form().menuBar->actions();
    QVERIFY(signArea.left() > form().menuBar->actionGeometry(menus.last()).right());
    QVERIFY(signArea.right() < form().width());
    QVERIFY(!signArea.intersects(dialogArea));
    QCOMPARE(form().dialogArea->geometry(), dialogArea);
    QCOMPARE(form().size(), windowSize);
  }

  // A server that takes the connection and never answers costs Generate a
  // few seconds, not the window.
  void aSoundServerThatNeverAnswersIsGivenUp() {
    QTemporaryDir folder;
    QLocalServer mute;
    QVERIFY(mute.listen(folder.filePath(QStringLiteral("native"))));
    const ScopedEnvironment server("PULSE_SERVER",
                                   "unix:" + QFile::encodeName(mute.fullServerName()));
    generate();
    QCOMPARE(audioLines, QStringList{"vortsg: no audio output found (the server does not answer); "
                                     "sounds are not played"});
    QCOMPARE(form().statusText(), QStringLiteral("Generated in: 0s"));
  }

  // ctest runs this one alone and checks that standard error receives one
  // line (see CMakeLists.txt).
  void generateWithoutAudioOutputStillRenders() {
    if (!withoutSoundServer())
      QSKIP("needs the environment without a sound server that ctest sets");
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));  // Qt itself stays quiet
    form().player()->warn = Player().warn;
    renderMs = 15;
    for (int i = 0; i < 3; ++i) generate();
    QTest::keyClick(form().startFilterFreqSlider, 'x');
    QCOMPARE(w->errors, QStringList());
    QCOMPARE(form().statusText(), QStringLiteral("Generated in: 0.015s"));
    QCOMPARE(form().images().RenderByteCount(), test::kOnePassImageBytes);
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::GenerateTest)
#include "generate_test.moc"
