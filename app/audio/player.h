#pragma once
// Plays rendered sound through the desktop's sound server: 16-bit mono
// samples at 32000 Hz, in the background, one sound at a time.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vortsg {

class PulseOutput;
class RenderedImage;

class Player : public QObject {
  Q_OBJECT

 public:
  explicit Player(QObject* parent = nullptr);
  ~Player() override;

  // Starts playing the image's samples from the first, in place of any
  // sound still playing, and returns at once. The player holds the image
  // (never a copy) until the sound is replaced or stopped. The sound server
  // is looked for as the player is made, in the background, so that the
  // window never waits for it and the server is ready for the first sound,
  // and again at every call while it is missing or broken. Only a call says
  // that it is missing.
  void play(std::shared_ptr<const RenderedImage> image);
  // Stops the sound; nothing happens when none plays.
  void stop();
  // How many samples of the sound the audio output has played; nothing
  // when no sound plays (it played out, was stopped, or cannot be played).
  std::optional<std::int64_t> playedSamples();

  // Where the player says that sounds cannot be played, one line when that
  // begins and one when they play again. Standard error unless replaced.
  std::function<void(const QString& line)> warn;

 signals:
  // The sound server took the first samples of the sound last started.
  void samplesStarted();
  // Sounds are not played from now on; `what` says what failed ("no audio
  // output found (Connection refused)").
  void outputLost(const QString& what);
  // Sounds play again after outputLost().
  void outputBack();

 private:
  void started(std::uint64_t sound);
  void failed(std::uint64_t sound, const std::string& reason);
  void cannotPlay(const QString& what);

  std::unique_ptr<PulseOutput> output_;
  std::uint64_t current_ = 0;  // the number of the sound last started
  bool silent_ = false;        // told that sounds are not played, not yet that they are again
};

}  // namespace vortsg
