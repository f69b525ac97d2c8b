/*
 * Player numbers every sound it starts or stops and hands the work to PulseOutput. PulseOutput's
 * started and failed reports come from the output's thread and are queued to run on the player's
 * thread. A report whose number is not current_ belongs to a replaced or stopped sound and is
 * ignored. silent_ makes a run of failures warn and emit outputLost once; the next sound that
 * starts warns and emits outputBack.
 */
#include "audio/player.h"

#include <cstdio>
#include <utility>

#include "audio/player_pulse.h"
#include "sound/image_store.h"
#include "widgets/qt_text.h"

namespace vortsg {

// The output reports on its own thread; its reports reach the player through
// the event loop (and are dropped with the player).
Player::Player(QObject* parent)
    : QObject(parent),
      output_(std::make_unique<PulseOutput>(PulseOutput::Listener{
          [this](std::uint64_t sound) {
            QMetaObject::invokeMethod(
                this, [this, sound] { started(sound); }, Qt::QueuedConnection);
          },
          [this](std::uint64_t sound, const std::string& reason) {
            QMetaObject::invokeMethod(
                this, [this, sound, reason] { failed(sound, reason); }, Qt::QueuedConnection);
          }})) {
  warn = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
  output_->startConnecting();
}

Player::~Player() = default;

void Player::play(std::shared_ptr<const RenderedImage> image) {
  // The number is taken before connecting, so a report still queued for the sound before carries
  // an older number and is dropped by started() and failed().
  const std::uint64_t sound = ++current_;
  if (const auto reason = output_->connect()) {
    cannotPlay(QStringLiteral("no audio output found (%1)").arg(text(*reason)));
    return;
  }
  if (const auto reason = output_->play(std::move(image), sound)) failed(sound, *reason);
}

void Player::stop() {
  ++current_;
  output_->stop();
}

std::optional<std::int64_t> Player::playedSamples() { return output_->playedSamples(); }

void Player::started(std::uint64_t sound) {
  if (sound != current_) return;
  if (std::exchange(silent_, false)) {
    warn(QStringLiteral("vortsg: the audio output works again; sounds are played"));
    emit outputBack();
  }
  emit samplesStarted();
}

void Player::failed(std::uint64_t sound, const std::string& reason) {
  if (sound != current_) return;
  cannotPlay(QStringLiteral("the audio output failed (%1)").arg(text(reason)));
}

void Player::cannotPlay(const QString& what) {
  // std::exchange sets silent_ and returns its old value, so only the first failure of an outage
  // warns and emits outputLost.
  if (std::exchange(silent_, true)) return;
  warn(QStringLiteral("vortsg: %1; sounds are not played").arg(what));
  emit outputLost(what);
}

}  // namespace vortsg
