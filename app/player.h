#pragma once
// Plays rendered sound through the system's audio output: 16-bit mono
// samples at 32000 Hz, in the background, one sound at a time.
#include <QObject>
#include <cstdint>
#include <functional>
#include <span>

class QAudioSink;

namespace vortsg {

class SampleSource;

class Player : public QObject {
  Q_OBJECT

 public:
  explicit Player(QObject* parent = nullptr);
  ~Player() override;

  // Starts playing a copy of the samples, in place of any sound still
  // playing, and returns at once. The audio output is opened on the first
  // call, so that the window never waits for it at start-up.
  void play(std::span<const std::uint8_t> samples);
  // Stops the sound; nothing happens when none plays.
  void stop();

  // Where a problem of the audio output is told, one line for each kind of
  // problem for the life of the program. Standard error unless replaced.
  std::function<void(const QString& line)> warn;

 signals:
  // The audio output took the first samples of the sound last started.
  void samplesStarted();

 private:
  enum Problem : unsigned { kNoOutput = 1, kFormatUnsupported = 2, kOutputFailed = 4 };
  bool openOutput();
  void checkOutput();
  void report(Problem problem, const QString& line);

  QAudioSink* sink_ = nullptr;
  SampleSource* source_ = nullptr;  // the sound the output reads now
  unsigned reported_ = 0;
};

}  // namespace vortsg
