// The sound really plays: the tests record the monitor of the sound server's
// sink while the window plays, and find each Generate's image in the
// recording, sample for sample. They need the private sound server that the
// test command starts and skip without it.
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include "audio/player.h"
#include "controls/control_values.h"
#include "playback_required.h"
#include "sound/primitives.h"
#include "sound/vort_renderer.h"
#include "sound_recording.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

const std::uint8_t kSaw = waveTypeValue(0);
const std::uint8_t kNoise = waveTypeValue(2);

}  // namespace

class PlaybackTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<Windows> w;
  qsizetype testStart = 0;  // the recording's length when the test began

  TForm1& form() { return *w->form; }
  TVORTStruct& working() { return form().state().working; }

  // Loud: notes from firstNote up, full volume, an open filter.
  void setLoudRecord(std::uint8_t loops, std::int16_t firstNote, std::uint8_t wave = kSaw) {
    working().fVal0 = 0.6;
    working().fVal1 = 0.3;
    working().fVal2 = 0.999;
    working().fVal3 = 0.05;
    working().fVal4 = 1.0;
    working().fVal5 = 1.0;
    working().fVal6 = 0.2;
    working().cVal0 = wave;
    working().cVal1 = loops;
    for (int i = 0; i < kSteps; ++i) working().notes[i] = std::int16_t(firstNote + 20 * i);
  }
  // Types a key into a slider, as the user would.
  void press(char key) {
    form().startFilterFreqSlider->setFocus();
    QTest::keyClick(QApplication::focusWidget(), key);
  }
  static std::shared_ptr<const SoundIndex> indexed(std::span<const std::uint8_t> samples) {
    return inBackground([s = samplesOf(samples)]() mutable {
      return std::make_shared<const SoundIndex>(std::move(s));
    });
  }
  std::shared_ptr<const SoundIndex> image() { return indexed(form().images().samples()); }
  Match find(const std::shared_ptr<const SoundIndex>& sound, qsizetype from) {
    return inBackground([sound, from, recording = recorder->samples()] {
      return sound->longestMatch(recording, from);
    });
  }
  // Waits until the recording, from `from` on, holds at least `length`
  // samples of the sound.
  bool heard(const std::shared_ptr<const SoundIndex>& sound, qsizetype length,
             qsizetype from = -1) {
    QDeadlineTimer deadline(20000);
    while (find(sound, from < 0 ? testStart : from).length < length) {
      if (deadline.hasExpired()) return false;
      QTest::qWait(100);
    }
    return true;
  }
  // Waits until the recording ends in `length` zero samples.
  bool quiet(qsizetype length) {
    QDeadlineTimer deadline(20000);
    for (;;) {
      const Samples recording = recorder->samples();
      if (qsizetype(recording.size()) - testStart >= length &&
          silent(recording.data() + recording.size() - length, length))
        return true;
      if (deadline.hasExpired()) return false;
      QTest::qWait(100);
    }
  }

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER") ||
        qEnvironmentVariableIsEmpty("VORTSG_TEST_SINK"))
      VORTSG_SKIP_UNLESS_PLAYBACK_REQUIRED("needs the private sound server of scripts/test.sh");
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
      VORTSG_SKIP_UNLESS_PLAYBACK_REQUIRED("needs parec (pulseaudio-utils)");
    recorder = std::make_unique<Recorder>();
    QVERIFY(recorder->start(qEnvironmentVariable("VORTSG_TEST_SINK")));
  }
  void cleanupTestCase() { recorder.reset(); }

  void init() {
    w = std::make_unique<Windows>();
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    testStart = recorder->sampleCount();
  }
  void cleanup() { w.reset(); }

  void zPlaysTheImage() {
    setLoudRecord(0, 800);
    press('z');
    QCOMPARE(w->errors, QStringList());
    const auto sound = image();
    QVERIFY(!sound->silentImage());
    QVERIFY(heard(sound, kSecond));
  }

  // Twelve presses in a row: one-pass sounds heard to their end, and two
  // long ones, each cut by the next press. Noise makes every render differ,
  // and the test renders each image again itself, one render per press: a
  // press that rendered twice, a stale or silent sound and a lost start all
  // fail to match.
  void everyPressIsHeardWholeFromItsFirstSample() {
    constexpr int kPresses = 12;
    const auto cutByTheNext = [](int press) { return press == 4 || press == 9; };
    VortRenderer reference;
    std::vector<std::uint8_t> rendered(kRenderBufferBytes);
    std::vector<std::shared_ptr<const SoundIndex>> sounds;
    qsizetype from = testStart;
    for (int i = 0; i < kPresses; ++i) {
      setLoudRecord(cutByTheNext(i) ? 7 : 0, std::int16_t(700 + 25 * i), kNoise);
      const auto bytes =
          std::span(rendered).first(std::size_t(reference.render(working(), rendered)));
      press('z');
      QCOMPARE(w->errors, QStringList());
      const auto samples = bytes.subspan(kHeaderBytes);
      QVERIFY2(std::ranges::equal(form().images().samples(), samples), "one render per press");
      sounds.push_back(indexed(samples));
      const qsizetype length = cutByTheNext(i) ? kSecond : sounds.back()->size();
      QVERIFY2(heard(sounds.back(), length, from),
               qPrintable(QStringLiteral("press %1").arg(i + 1)));
      from = find(sounds.back(), from).recordingAt;
    }

    // In order, each from its first sample, never again after the next one
    // began.
    std::vector<Match> matches;
    qsizetype after = testStart;
    for (const auto& sound : sounds) {
      matches.push_back(find(sound, after));
      after = matches.back().recordingEnd();
    }
    for (int i = 0; i < kPresses; ++i) {
      const QByteArray press = QByteArray::number(i + 1);
      QVERIFY2(matches[i].imageAt == 0, press);
      if (cutByTheNext(i))
        QVERIFY2(matches[i].length >= kSecond && matches[i].length < sounds[i]->size(), press);
      else
        QVERIFY2(matches[i].length == sounds[i]->size(), press);
      if (i + 1 < kPresses) {
        QVERIFY2(matches[i + 1].recordingAt >= matches[i].recordingEnd(), press);
        QVERIFY2(find(sounds[i], matches[i + 1].recordingAt).length == 0, press);
      }
    }
  }

  void aNewGenerateReplacesTheSoundAndStopSilencesIt() {
    setLoudRecord(3, 800);  // four passes, seven seconds
    press('z');
    const auto first = image();
    QVERIFY(heard(first, kSecond / 4));

    setLoudRecord(3, 1300);
    press('z');
    const auto second = image();
    QVERIFY(heard(second, kSecond));

    press('x');
    QVERIFY(quiet(kSecond / 2));

    const Match a = find(first, testStart);
    const Match b = find(second, testStart);
    const Samples recording = recorder->samples();
    QVERIFY2(b.recordingAt + kWindow >= a.recordingEnd(), "the second sound follows the first");
    QVERIFY2(a.length < first->size(), "the first sound was cut short");
    QCOMPARE(find(first, b.recordingAt).length, 0);  // and never came back
    QVERIFY2(b.imageAt + b.length < second->size(), "the second sound stopped before its end");
    QVERIFY(silent(recording.data() + b.recordingEnd(),
                   qsizetype(recording.size()) - b.recordingEnd()));
  }

  // The played position rises with the sound as the server plays it, and
  // is gone when it has played out or is stopped.
  void thePlayedPositionFollowsTheSound() {
    // Four passes, 7 s: still playing after the wait, however late the
    // first position is seen.
    setLoudRecord(3, 800);
    press('z');
    Player* player = form().player();
    QTRY_VERIFY_WITH_TIMEOUT(player->playedSamples().value_or(0) > kPassSamples / 4, 10000);
    const std::int64_t first = *player->playedSamples();
    QTest::qWait(200);
    const std::optional<std::int64_t> later = player->playedSamples();
    QVERIFY(later && *later > first && *later <= 4 * kPassSamples);
    press('x');
    QVERIFY(!player->playedSamples());

    setLoudRecord(0, 800);
    press('z');
    QTRY_VERIFY_WITH_TIMEOUT(player->playedSamples().value_or(0) > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!player->playedSamples(), 10000);
  }

  // Not a test of speed: prints how long it takes from the Z key to the
  // first samples the sound server takes, and the render time the window
  // shows. The first press of a window also connects to the server.
  void pressToFirstSample_data() {
    QTest::addColumn<int>("loops");
    QTest::newRow("1 pass") << 0;
    QTest::newRow("26 passes") << 25;
  }
  void pressToFirstSample() {
    QFETCH(int, loops);
    setLoudRecord(std::uint8_t(loops), 800);
    using Clock = std::chrono::steady_clock;
    Clock::time_point firstSample;
    connect(form().player(), &Player::samplesStarted, this, [&] { firstSample = Clock::now(); });
    QSignalSpy started(form().player(), &Player::samplesStarted);
    QStringList figures;
    for (int i = 0; i < 5; ++i) {
      const Clock::time_point pressed = Clock::now();
      press('z');
      QVERIFY(started.wait(10000));
      const auto ms = std::chrono::duration<double, std::milli>(firstSample - pressed).count();
      figures << QStringLiteral("%1 ms (%2)").arg(ms, 0, 'f', 1).arg(form().statusText());
      QTest::qWait(100);
    }
    qInfo().noquote() << "Z to first sample taken by the sound server:" << figures.join(", ");
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::PlaybackTest)
#include "playback_test.moc"
