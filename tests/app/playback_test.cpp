// The sound really plays: the tests record the monitor of the sound
// server's sink while the window plays, and find the image's samples in the
// recording, sample for sample. They need the private sound server that the
// test command starts (a null sink at 32000 Hz, mono, 16-bit, so that
// nothing is resampled) and skip without it.
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "player.h"
#include "window_fixture.h"

namespace vortsg {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr qsizetype kSecond = 32000;
constexpr qsizetype kWindow = 64;  // samples that pin down a place in a sound

Samples samplesOf(std::span<const std::uint8_t> bytes) {
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

std::uint64_t windowHash(const std::int16_t* at) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (qsizetype i = 0; i < kWindow; ++i)
    h = (h ^ static_cast<std::uint16_t>(at[i])) * 0x100000001b3ull;
  return h;
}

bool silent(const std::int16_t* at, qsizetype count) {
  return std::all_of(at, at + count, [](std::int16_t s) { return s == 0; });
}

// Silence and stretches clipped at full scale look alike in every sound.
bool constant(const std::int16_t* at, qsizetype count) {
  return std::all_of(at, at + count, [at](std::int16_t s) { return s == at[0]; });
}

// A stretch of the recording equal, sample for sample, to a stretch of the
// image.
struct Match {
  qsizetype recordingAt = -1;
  qsizetype imageAt = 0;
  qsizetype length = 0;
  qsizetype recordingEnd() const { return recordingAt + length; }
};

// Finds an image in recordings. Every non-constant 64-sample window of the
// image is indexed; windows of the recording taken every few hundred
// samples find their candidate places in the image, and each candidate
// grows both ways as far as the samples agree.
class SoundIndex {
 public:
  explicit SoundIndex(Samples image) : image_(std::move(image)) {
    for (qsizetype i = 0; i + kWindow <= size(); ++i)
      if (!constant(&image_[i], kWindow)) places_[windowHash(&image_[i])].push_back(i);
  }
  qsizetype size() const { return qsizetype(image_.size()); }
  bool silentImage() const { return silent(image_.data(), size()); }

  // The longest match in recording[from..].
  Match longestMatch(const Samples& recording, qsizetype from) const {
    Match best;
    const qsizetype recorded = qsizetype(recording.size());
    for (qsizetype r = from; r + kWindow <= recorded; r += 400) {
      if (r < best.recordingEnd()) continue;
      const auto found = places_.find(windowHash(&recording[r]));
      if (found == places_.end()) continue;
      for (const qsizetype i : found->second) {
        qsizetype before = 0;
        while (r - before > from && i - before > 0 &&
               recording[r - before - 1] == image_[i - before - 1])
          ++before;
        qsizetype after = 0;
        while (r + after < recorded && i + after < size() &&
               recording[r + after] == image_[i + after])
          ++after;
        if (before + after > best.length) best = {r - before, i - before, before + after};
      }
    }
    return best;
  }

 private:
  Samples image_;
  std::unordered_map<std::uint64_t, std::vector<qsizetype>> places_;
};

// The window feeds the audio output from its event loop, so long work runs
// on a thread of its own while the loop keeps turning.
template <typename Work>
auto inBackground(Work work) {
  auto result = std::async(std::launch::async, std::move(work));
  while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) QTest::qWait(5);
  return result.get();
}

// Records the sink's monitor for as long as it lives.
class Recorder {
 public:
  bool start(const QString& sink) {
    QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                     [this] { bytes_ += process_.readAllStandardOutput(); });
    process_.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=") + sink + QStringLiteral(".monitor"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=32000"),
                    QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                    QStringLiteral("--latency-msec=20")});
    if (!process_.waitForStarted(10000)) return false;
    // The monitor delivers its first block late; from then on it keeps up.
    QElapsedTimer waiting;
    waiting.start();
    while (bytes_.isEmpty() && waiting.elapsed() < 15000) QTest::qWait(20);
    return !bytes_.isEmpty();
  }
  ~Recorder() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  qsizetype sampleCount() const { return bytes_.size() / 2; }
  Samples samples() const {
    return samplesOf({reinterpret_cast<const std::uint8_t*>(bytes_.constData()),
                      std::size_t(sampleCount() * 2)});
  }

 private:
  QProcess process_;
  QByteArray bytes_;
};

}  // namespace

class PlaybackTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<Windows> w;
  qsizetype testStart = 0;  // the recording's length when the test began

  TForm1& form() { return *w->form; }
  TVORTStruct& working() { return form().state().working; }

  // A loud sawtooth: notes around 800, full volume, an open filter.
  void setLoudRecord(std::uint8_t loops, std::int16_t firstNote) {
    working().fVal0 = 0.6;
    working().fVal1 = 0.3;
    working().fVal2 = 0.999;
    working().fVal3 = 0.05;
    working().fVal4 = 1.0;
    working().fVal5 = 1.0;
    working().fVal6 = 0.2;
    working().cVal0 = 1;
    working().cVal1 = loops;
    for (int i = 0; i < kSteps; ++i) working().notes[i] = std::int16_t(firstNote + 20 * i);
  }
  // Types a key into a slider, as the user would.
  void press(char key) {
    form().ScrollBar1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), key);
  }
  std::shared_ptr<const SoundIndex> image() {
    auto samples = samplesOf(form().images().samples());
    return inBackground([&] { return std::make_shared<const SoundIndex>(std::move(samples)); });
  }
  Match find(const std::shared_ptr<const SoundIndex>& sound, qsizetype from) {
    return inBackground([sound, from, recording = recorder->samples()] {
      return sound->longestMatch(recording, from);
    });
  }
  // Waits until the recording holds at least `length` samples of the sound.
  bool heard(const std::shared_ptr<const SoundIndex>& sound, qsizetype length) {
    QDeadlineTimer deadline(20000);
    while (find(sound, testStart).length < length) {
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
      QSKIP("needs the private sound server of scripts/test.sh");
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
      QSKIP("needs parec (pulseaudio-utils)");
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

  // Not a test of speed: prints how long it takes from the Z key to the
  // first samples the audio output takes, and the render time the window
  // shows. The first press of a window also opens its audio output.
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
    qInfo().noquote() << "Z to first sample handed to the audio output:" << figures.join(", ");
  }
};

}  // namespace vortsg

QTEST_MAIN(vortsg::PlaybackTest)
#include "playback_test.moc"
