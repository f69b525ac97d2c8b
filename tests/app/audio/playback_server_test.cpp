// Sound comes back with the sound server: started while no server runs, or
// after the server went away, the window plays again at the first Generate
// once a server runs, and says each change once. The test starts and stops
// servers of its own (scripts/private-pulseaudio.sh) in a folder of its own,
// and skips without pulseaudio and parec.
#include <signal.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "audio/player.h"
#include "controls/control_values.h"
#include "playback_required.h"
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

// Runs pactl on the server PULSE_SERVER names; its standard output.
QByteArray pactl(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("pactl"), arguments);
  return process.waitForFinished(10000) && process.exitCode() == 0 ? process.readAllStandardOutput()
                                                                   : QByteArray();
}

// The server's description of this program's stream; nothing while it has
// none.
std::optional<QJsonObject> programStream() {
  const QJsonArray inputs =
      QJsonDocument::fromJson(pactl({QStringLiteral("-f"), QStringLiteral("json"),
                                     QStringLiteral("list"), QStringLiteral("sink-inputs")}))
          .array();
  for (const QJsonValue& input : inputs) {
    if (input[QStringLiteral("properties")][QStringLiteral("application.name")] ==
        QStringLiteral("vortsg"))
      return input.toObject();
  }
  return {};
}

// How long, as the server reports it, until what this program writes now
// is played: its stream's queue and the sink's, in milliseconds; nothing
// while it has no stream.
std::optional<double> streamLatencyMs() {
  const std::optional<QJsonObject> input = programStream();
  if (!input) return {};
  return ((*input)[QStringLiteral("buffer_latency_usec")].toDouble() +
          (*input)[QStringLiteral("sink_latency_usec")].toDouble()) /
         1000;
}

// "RUNNING" while a stream plays into the sink, "IDLE" or "SUSPENDED" when
// the server may rest it.
QString sinkState(const QString& sink) {
  const QJsonArray sinks =
      QJsonDocument::fromJson(pactl({QStringLiteral("-f"), QStringLiteral("json"),
                                     QStringLiteral("list"), QStringLiteral("sinks")}))
          .array();
  for (const QJsonValue& s : sinks)
    if (s[QStringLiteral("name")] == sink) return s[QStringLiteral("state")].toString();
  return {};
}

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
    form().startFilterFreqSlider->setFocus();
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

  // The program starts with the sound server PULSE_SERVER names at the
  // time, which it looks for at once.
  bool startProgram() {
    w = std::make_unique<Windows>();
    lines.clear();
    form().player()->warn = [this](const QString& line) { lines << line; };
    form().show();
    form().activateWindow();
    if (!QTest::qWaitForWindowActive(&form())) return false;
    setLoudNoise();
    return true;
  }
  void cleanup() { w.reset(); }

  void soundComesBackWithTheServer() {
    // The window's sign for it, at the menu bar's right end.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ScopedEnvironment server("PULSE_SERVER",
                                   "unix:" + QFile::encodeName(folder.path()) + "/native");
    QVERIFY(startProgram());
    const QWidget* noSound = form().findChild<QWidget*>(QStringLiteral("noSoundSign"));
    QVERIFY(noSound);
    QVERIFY(!noSound->isVisible());
    QCOMPARE(lines, QStringList());

    pressZ();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QStringLiteral("vortsg: no audio output found")) &&
                 lines[0].endsWith(kNotPlayed),
             qPrintable(lines[0]));
    QVERIFY(noSound->isVisible());

    {
      SoundServer first(folder.path());
      QVERIFY(first.running());
      Recorder recorder;
      QVERIFY(recorder.start(first.sink()));
      QVERIFY(pressZAndHear(recorder));
      QCOMPARE(lines.size(), 2);
      QCOMPARE(lines[1], kPlayedAgain);
      QVERIFY(!noSound->isVisible());
    }  // the server goes away while the sound plays

    pressZ();
    QTRY_COMPARE(lines.size(), 3);
    QVERIFY2(lines[2].endsWith(kNotPlayed), qPrintable(lines[2]));
    QVERIFY(noSound->isVisible());
    pressZ();

    SoundServer second(folder.path());
    QVERIFY(second.running());
    Recorder recorder;
    QVERIFY(recorder.start(second.sink()));
    QVERIFY(pressZAndHear(recorder));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[3], kPlayedAgain);
    QVERIFY(!noSound->isVisible());
    QCOMPARE(w->errors, QStringList());
  }

  // While no sound plays, before the first one, after one played out and
  // after X, the program's stream waits corked: the server may let the
  // sink rest (and suspend a sound card) as if the program were not there.
  void theSinkRestsWhileNoSoundPlays() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ScopedEnvironment environment("PULSE_SERVER",
                                        "unix:" + QFile::encodeName(folder.path()) + "/native");
    SoundServer server(folder.path());
    QVERIFY(server.running());
    QVERIFY(startProgram());
    const auto corked = [] {
      const std::optional<QJsonObject> input = programStream();
      return input ? (*input)[QStringLiteral("corked")].toBool() : false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(corked(), 5000);
    QCOMPARE(sinkState(server.sink()), QStringLiteral("IDLE"));

    pressZ();
    QTRY_COMPARE_WITH_TIMEOUT(sinkState(server.sink()), QStringLiteral("RUNNING"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!form().player()->playedSamples(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sinkState(server.sink()), QStringLiteral("IDLE"), 5000);
    QVERIFY(corked());

    pressZ();
    QTRY_COMPARE_WITH_TIMEOUT(sinkState(server.sink()), QStringLiteral("RUNNING"), 5000);
    QTest::keyClick(QApplication::focusWidget(), 'x');
    QTRY_COMPARE_WITH_TIMEOUT(sinkState(server.sink()), QStringLiteral("IDLE"), 5000);
    QCOMPARE(lines, QStringList());
    QCOMPARE(w->errors, QStringList());
  }

  // Another program plays with the long queue most players ask for (pacat's
  // two seconds), into a sink that follows the latency its streams ask for,
  // as sound cards' sinks do (the usual test sink keeps a fixed 50 ms), and
  // rewinds no further than that latency, as the null sink does. However a
  // new sound begins, the server puts it within a fifth of a second of the
  // speaker: the 150 ms the player asks for and a margin for the server's
  // timing, against the one to two seconds of the other program's queue.
  // That holds for the first sound too, when this program starts while the
  // other plays and Z comes after a moment a person takes to press it.
  void anotherProgramPlayingDoesNotDelayTheSound() {
    if (QStandardPaths::findExecutable(QStringLiteral("pacat")).isEmpty())
      QSKIP("needs pacat (pulseaudio-utils)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ScopedEnvironment environment("PULSE_SERVER",
                                        "unix:" + QFile::encodeName(folder.path()) + "/native");
    SoundServer server(folder.path());
    QVERIFY(server.running());
    QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=follows"), QStringLiteral("rate=32000"),
                    QStringLiteral("channels=1")})
                 .isEmpty());
    QVERIFY(pactl({QStringLiteral("set-default-sink"), QStringLiteral("follows")}).isEmpty());
    QProcess other;
    other.start(QStringLiteral("pacat"),
                {QStringLiteral("--raw"), QStringLiteral("--rate=32000"),
                 QStringLiteral("--channels=1"), QStringLiteral("/dev/urandom")});
    QVERIFY(other.waitForStarted());
    QTest::qWait(1000);
    QVERIFY(startProgram());
    // What the sink had mixed ahead plays out once the program's stream is
    // there: at most the other program's queue. Without the stream, the
    // first sound's figure tells.
    static_cast<void>(QTest::qWaitFor([] { return programStream().has_value(); }, 5000));
    QTest::qWait(2000);

    Player& player = *form().player();
    QSignalSpy started(&player, &Player::samplesStarted);
    QStringList figures;
    // Presses Z; the latency once the server took the sound's first samples.
    const auto newSound = [&](const QString& how) {
      pressZ();
      const std::optional<double> ms = started.wait(10000) ? streamLatencyMs() : std::nullopt;
      figures << QStringLiteral("%1 ms (%2)").arg(ms.value_or(-1), 0, 'f', 0).arg(how);
      return ms.value_or(1e9);
    };
    const auto said = [&] { return figures.join(QStringLiteral(", ")).toLocal8Bit(); };
    QVERIFY2(newSound(QStringLiteral("first")) < 200, said().constData());
    for (int i = 0; i < 3; ++i) {
      QTest::qWait(300);
      QVERIFY2(newSound(QStringLiteral("in place of a playing sound")) < 200, said().constData());
    }
    QTest::keyClick(QApplication::focusWidget(), 'x');
    QTest::qWait(300);
    QVERIFY2(newSound(QStringLiteral("after X")) < 200, said().constData());
    QTRY_VERIFY_WITH_TIMEOUT(!player.playedSamples(), 10000);
    QVERIFY2(newSound(QStringLiteral("after the sound before played out")) < 200,
             said().constData());
    qInfo().noquote() << "Latency of each new sound:" << said().constData();
    other.kill();
    other.waitForFinished();
    QCOMPARE(lines, QStringList());
    QCOMPARE(w->errors, QStringList());
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::PlaybackServerTest)
#include "playback_server_test.moc"
