// Sound comes back with the sound server: started while no server runs, or
// after the server went away, the window plays again at the first Generate
// once a server runs, and says each change once. The test starts and stops
// servers of its own (scripts/private-pulseaudio.sh) in a folder of its own,
// and skips without pulseaudio and parec.
#include <signal.h>

#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "controls/control_values.h"
#include "playback_required.h"
#include "player.h"
#include "scoped_environment.h"
#include "sound_recording.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

const QString kNotPlayed = QStringLiteral("; sounds are not played");
const QString kPlayedAgain =
    QStringLiteral("vortsg: the audio output works again; sounds are played");

// A private sound server whose socket is in the folder, for as long as the
// object lives.
class SoundServer {
 public:
  explicit SoundServer(const QString& folder) {
    process_.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral("source \"$0\"; start_private_pulseaudio \"$1\" > /dev/null 2>&1; "
                        "echo \"$PULSE_PID $VORTSG_TEST_SINK\"; wait"),
         QStringLiteral(VORTSG_PRIVATE_PULSEAUDIO), folder});
    if (!process_.waitForReadyRead(30000)) return;
    const QStringList started = QString::fromLocal8Bit(process_.readLine()).split(u' ');
    pid_ = started.value(0).toLongLong();
    sink_ = started.value(1).trimmed();
  }
  ~SoundServer() {
    if (pid_ > 0) ::kill(pid_t(pid_), SIGTERM);
    process_.waitForFinished(10000);
  }
  bool running() const { return pid_ > 0 && !sink_.isEmpty(); }
  QString sink() const { return sink_; }

 private:
  QProcess process_;
  qint64 pid_ = 0;
  QString sink_;
};

}  // namespace

class PlaybackServerTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Windows> w;
  QStringList lines;  // what the player said

  TForm1& form() { return *w->form; }

  // A loud one-pass noise: every press renders a sound of its own.
  void setLoudNoise() {
    TVORTStruct& r = form().state().working;
    r.fVal0 = 0.6;
    r.fVal1 = 0.3;
    r.fVal2 = 0.999;
    r.fVal3 = 0.05;
    r.fVal4 = 1.0;
    r.fVal5 = 1.0;
    r.fVal6 = 0.2;
    r.cVal0 = waveTypeValue(2);
    for (int i = 0; i < kSteps; ++i) r.notes[i] = std::int16_t(800 + 20 * i);
  }
  void pressZ() {
    form().ScrollBar1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), 'z');
  }
  // Presses Z and waits until the recording holds the first second of the
  // sound, from its first sample.
  bool pressZAndHear(const Recorder& recorder) {
    const qsizetype from = recorder.sampleCount();
    pressZ();
    const auto image = inBackground([s = samplesOf(form().images().samples())]() mutable {
      return std::make_shared<const SoundIndex>(std::move(s));
    });
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      const Match m = inBackground(
          [&, recording = recorder.samples()] { return image->longestMatch(recording, from); });
      if (m.imageAt == 0 && m.length >= kSecond) return true;
      QTest::qWait(100);
    }
    return false;
  }

 private slots:
  void initTestCase() {
    for (const char* program : {"bash", "pulseaudio", "pactl", "parec"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
        VORTSG_SKIP_UNLESS_PLAYBACK_REQUIRED(
            qPrintable(QStringLiteral("needs %1 (pulseaudio, pulseaudio-utils)").arg(program)));
  }

  void init() {
    w = std::make_unique<Windows>();
    lines.clear();
    form().player()->warn = [this](const QString& line) { lines << line; };
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    setLoudNoise();
  }
  void cleanup() { w.reset(); }

  void soundComesBackWithTheServer() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ScopedEnvironment server("PULSE_SERVER",
                                   "unix:" + QFile::encodeName(folder.path()) + "/native");

    pressZ();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QStringLiteral("vortsg: no audio output found")) &&
                 lines[0].endsWith(kNotPlayed),
             qPrintable(lines[0]));

    {
      SoundServer first(folder.path());
      QVERIFY(first.running());
      Recorder recorder;
      QVERIFY(recorder.start(first.sink()));
      QVERIFY(pressZAndHear(recorder));
      QCOMPARE(lines.size(), 2);
      QCOMPARE(lines[1], kPlayedAgain);
    }  // the server goes away while the sound plays

    pressZ();
    QTRY_COMPARE(lines.size(), 3);
    QVERIFY2(lines[2].endsWith(kNotPlayed), qPrintable(lines[2]));
    pressZ();

    SoundServer second(folder.path());
    QVERIFY(second.running());
    Recorder recorder;
    QVERIFY(recorder.start(second.sink()));
    QVERIFY(pressZAndHear(recorder));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[3], kPlayedAgain);
    QCOMPARE(w->errors, QStringList());
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::PlaybackServerTest)
#include "playback_server_test.moc"
