#pragma once
// Recording what the sound server plays, and finding an image in the
// recording sample for sample. The recording comes from the monitor of a
// null sink at 32000 Hz, mono, 16-bit (scripts/private-pulseaudio.sh), so
// nothing is resampled or mixed on the way.
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vortsg {

using Samples = std::vector<std::int16_t>;

inline constexpr qsizetype kSecond = 32000;
inline constexpr qsizetype kWindow = 64;  // samples that pin down a place in a sound

inline Samples samplesOf(std::span<const std::uint8_t> bytes) {
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

inline bool silent(const std::int16_t* at, qsizetype count) {
  return std::all_of(at, at + count, [](std::int16_t s) { return s == 0; });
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
// image is indexed (silence and stretches clipped at full scale look alike
// in every sound); windows of the recording taken every few hundred samples
// find their candidate places in the image, and each candidate grows both
// ways as far as the samples agree.
class SoundIndex {
 public:
  explicit SoundIndex(Samples image) : image_(std::move(image)) {
    for (qsizetype i = 0; i + kWindow <= size(); ++i)
      if (!constant(&image_[i])) places_[windowHash(&image_[i])].push_back(i);
  }
  qsizetype size() const { return qsizetype(image_.size()); }
  bool silentImage() const { return silent(image_.data(), size()); }

  // The longest match in recording[from..].
  Match longestMatch(const Samples& recording, qsizetype from) const {
    Match best;
    const qsizetype recorded = qsizetype(recording.size());
    for (qsizetype r = std::max<qsizetype>(from, 0); r + kWindow <= recorded; r += 400) {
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
  static std::uint64_t windowHash(const std::int16_t* at) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (qsizetype i = 0; i < kWindow; ++i)
      h = (h ^ static_cast<std::uint16_t>(at[i])) * 0x100000001b3ull;
    return h;
  }
  static bool constant(const std::int16_t* at) {
    return std::all_of(at, at + kWindow, [at](std::int16_t s) { return s == at[0]; });
  }

  Samples image_;
  std::unordered_map<std::uint64_t, std::vector<qsizetype>> places_;
};

// The window feeds nothing itself, but its event loop delivers the player's
// reports, so long work runs on a thread of its own while the loop turns.
template <typename Work>
auto inBackground(Work work) {
  auto result = std::async(std::launch::async, std::move(work));
  while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) QTest::qWait(5);
  return result.get();
}

// Records a sink's monitor for as long as it lives.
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

}  // namespace vortsg
