#include "player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <cstdio>
#include <utility>

namespace vortsg {

// The samples of one sound, telling when the output first reads them.
class SampleSource : public QBuffer {
 public:
  SampleSource(QByteArray samples, std::function<void()> onFirstRead, QObject* parent)
      : QBuffer(parent), onFirstRead_(std::move(onFirstRead)) {
    setData(samples);
    open(QIODevice::ReadOnly);
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 n = QBuffer::readData(data, maxSize);
    if (n > 0 && onFirstRead_) std::exchange(onFirstRead_, nullptr)();
    return n;
  }

 private:
  std::function<void()> onFirstRead_;
};

namespace {

QAudioFormat soundFormat() {
  QAudioFormat format;
  format.setSampleRate(32000);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

// Without a sound server Qt writes a line of its own while it looks for
// devices; the player's single line says it instead.
QAudioDevice defaultOutputQuietly() {
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  qInstallMessageHandler(previous);
  return device;
}

}  // namespace

Player::Player(QObject* parent) : QObject(parent) {
  warn = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
}

// The audio output runs the event loop while it is destroyed, which must not
// happen in the middle of tearing down the window that owns the player: it
// goes at the next turn of the loop instead (or with the process).
Player::~Player() {
  if (sink_ == nullptr) return;
  disconnect(sink_, nullptr, this, nullptr);
  sink_->stop();
  sink_->deleteLater();
}

void Player::play(std::span<const std::uint8_t> samples) {
  if (!openOutput()) return;
  auto* next = new SampleSource(
      QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size())),
      [this] { emit samplesStarted(); }, this);
  sink_->start(next);  // stops the sound the output was reading
  delete source_;
  source_ = next;
  checkOutput();
}

void Player::stop() {
  if (sink_ != nullptr) sink_->stop();
}

bool Player::openOutput() {
  if (sink_ != nullptr) return true;
  const QAudioDevice device = defaultOutputQuietly();
  if (device.isNull()) {
    report(kNoOutput, QStringLiteral("vortsg: no audio output found; sounds are not played"));
    return false;
  }
  const QAudioFormat format = soundFormat();
  if (!device.isFormatSupported(format)) {
    report(kFormatUnsupported,
           QStringLiteral("vortsg: the audio output \"%1\" cannot play 16-bit mono at 32000 Hz")
               .arg(device.description()));
    return false;
  }
  // No parent: the output's platform part would become the player's child
  // and be destroyed with it (see ~Player).
  sink_ = new QAudioSink(device, format);
  connect(sink_, &QAudioSink::stateChanged, this, &Player::checkOutput);
  return true;
}

// Running out of samples is how every sound ends; the other errors mean the
// output does not play.
void Player::checkOutput() {
  const QAudio::Error error = sink_->error();
  if (error == QAudio::NoError || error == QAudio::UnderrunError) return;
  report(kOutputFailed,
         QStringLiteral("vortsg: the audio output failed (error %1); sounds are not played")
             .arg(int(error)));
}

void Player::report(Problem problem, const QString& line) {
  if (reported_ & problem) return;
  reported_ |= problem;
  warn(line);
}

}  // namespace vortsg
