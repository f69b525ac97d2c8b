#include "audio/player_pulse.h"

#include <pulse/rtclock.h>

#include <algorithm>
#include <span>
#include <utility>

#include "sound/image_store.h"

namespace vortsg {
namespace {

constexpr pa_sample_spec kSampleSpec{PA_SAMPLE_S16LE, kImageSampleRate, 1};
// The server's queue for the stream, which also sets how far ahead of the
// speaker the server mixes (about a third of it). Short, so that a sound
// starts and stops at once also where the server cannot rewind what it
// mixed; long enough that the output's thread refills it in time on a
// machine whose cores are all busy (at 50 ms such a machine hears gaps).
constexpr pa_usec_t kLatency = 150 * PA_USEC_PER_MSEC;
// A server that accepts the connection but never answers must not hang
// the window.
constexpr pa_usec_t kConnectTimeout = 3 * PA_USEC_PER_SEC;

std::string errorText(const pa_context* context) { return pa_strerror(pa_context_errno(context)); }

}  // namespace

struct PulseOutput::Sound {
  PulseOutput* output;
  std::uint64_t number;
  std::shared_ptr<const RenderedImage> image;
  std::size_t written = 0;  // bytes of the samples handed to the server
  bool drained = false;     // the server has played every sample
};

// The callbacks run on the output's thread with the loop locked; every
// other use of the connection takes the lock.
class PulseOutput::Lock {
 public:
  explicit Lock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~Lock() { pa_threaded_mainloop_unlock(loop_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

PulseOutput::PulseOutput(Listener listener) : listener_(std::move(listener)) {}

PulseOutput::~PulseOutput() {
  if (loop_ == nullptr) return;
  {
    Lock lock(loop_);
    dropContext();
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

void PulseOutput::startConnecting() {
  if (startThread()) return;
  Lock lock(loop_);
  if (context_ == nullptr) beginConnection();
}

std::optional<std::string> PulseOutput::connect() {
  if (auto reason = startThread()) return reason;
  Lock lock(loop_);
  if (context_ == nullptr || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
      connectTimedOut_)
    beginConnection();
  if (context_ == nullptr) return "cannot create a connection";
  while (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) &&
         pa_context_get_state(context_) != PA_CONTEXT_READY && !connectTimedOut_)
    pa_threaded_mainloop_wait(loop_);
  if (pa_context_get_state(context_) == PA_CONTEXT_READY) return {};
  std::string reason = connectTimedOut_ ? "the server does not answer" : errorText(context_);
  dropContext();
  return reason;
}

std::optional<std::string> PulseOutput::startThread() {
  if (loop_ != nullptr) return {};
  loop_ = pa_threaded_mainloop_new();
  if (loop_ == nullptr) return "cannot create its thread";
  if (pa_threaded_mainloop_start(loop_) < 0) {
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    return "cannot start its thread";
  }
  return {};
}

// In place of any connection before; onContextState() follows it.
void PulseOutput::beginConnection() {
  dropContext();
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "vortsg");
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, &PulseOutput::onContextState, this);
  connectTimedOut_ = false;
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) == 0)
    connectTimeout_ = pa_context_rttime_new(context_, pa_rtclock_now() + kConnectTimeout,
                                            &PulseOutput::onConnectTimeout, this);
}

void PulseOutput::endConnectTimeout() {
  if (connectTimeout_ == nullptr) return;
  pa_threaded_mainloop_get_api(loop_)->time_free(connectTimeout_);
  connectTimeout_ = nullptr;
}

// Each sound has a stream of its own. The stream before goes only after the
// new one is asked for, and the server takes requests in order, so the sink
// has this program's latency request at every moment of the connection.
// Left without it for a moment, a sink that another program asked for a
// long queue runs that far ahead at once, and one that rewinds no further
// than its latency (a null sink) plays all of that before the new sound.
std::optional<std::string> PulseOutput::play(std::shared_ptr<const RenderedImage> image,
                                             std::uint64_t sound) {
  Lock lock(loop_);
  holdStream();
  // Timing updates, so that the played position can be read at any time.
  stream_ = newStream(
      static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE));
  if (stream_ == nullptr) {
    std::string reason = errorText(context_);
    dropHeldStream();
    return reason;
  }
  dropHeldStream();
  // The callbacks cannot run before the lock is let go.
  sound_ = std::make_unique<Sound>(Sound{this, sound, std::move(image)});
  pa_stream_set_state_callback(stream_, &PulseOutput::onStreamState, sound_.get());
  pa_stream_set_write_callback(stream_, &PulseOutput::onWritable, sound_.get());
  return {};
}

// A stream with this program's latency request, asked for; nothing when the
// request cannot be sent.
pa_stream* PulseOutput::newStream(pa_stream_flags_t flags) {
  pa_stream* stream = pa_stream_new(context_, "sound", &kSampleSpec, nullptr);
  if (stream == nullptr) return nullptr;
  // Unset fields (-1) take the server's choice.
  pa_buffer_attr buffer;
  buffer.maxlength = buffer.prebuf = buffer.minreq = buffer.fragsize = std::uint32_t(-1);
  buffer.tlength = std::uint32_t(pa_usec_to_bytes(kLatency, &kSampleSpec));
  flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
    pa_stream_unref(stream);
    return nullptr;
  }
  return stream;
}

// A sink that another program asked for a long queue has mixed that far
// ahead by the time this program connects, and one that rewinds no further
// than its latency plays all of it before a first stream. A stream opened
// with the connection and kept corked while no sound plays has the sink
// come down to this program's latency before the first sound.
void PulseOutput::openIdleStream() { held_ = newStream(PA_STREAM_START_CORKED); }

void PulseOutput::stop() {
  if (loop_ == nullptr) return;
  Lock lock(loop_);
  holdStream();
}

std::optional<std::int64_t> PulseOutput::playedSamples() {
  if (loop_ == nullptr) return {};
  Lock lock(loop_);
  if (stream_ == nullptr || sound_->drained) return {};
  const pa_stream_state_t state = pa_stream_get_state(stream_);
  if (!PA_STREAM_IS_GOOD(state)) return {};
  pa_usec_t played = 0;
  if (state != PA_STREAM_READY || pa_stream_get_time(stream_, &played) < 0) return 0;
  const auto samples = static_cast<std::int64_t>(played * kSampleSpec.rate / PA_USEC_PER_SEC);
  return std::min(samples, static_cast<std::int64_t>(sound_->image->samples().size() / 2));
}

// Corking silences the sound at once and keeps the stream, and with it its
// latency request, until the next sound's stream is in place.
void PulseOutput::holdStream() {
  if (stream_ == nullptr) return;
  dropHeldStream();
  clearCallbacks(stream_);
  if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
    if (pa_operation* cork = pa_stream_cork(stream_, 1, nullptr, nullptr)) pa_operation_unref(cork);
  }
  held_ = std::exchange(stream_, nullptr);
  heldSound_ = std::move(sound_);
}

void PulseOutput::dropHeldStream() {
  disconnect(held_);
  heldSound_.reset();
}

// Disconnecting drops what the server still holds of the sound.
void PulseOutput::dropStream() {
  disconnect(stream_);
  sound_.reset();
  dropHeldStream();
}

// Also cancels the stream's drain, whose callback has the Sound.
void PulseOutput::disconnect(pa_stream*& stream) {
  if (stream == nullptr) return;
  clearCallbacks(stream);
  pa_stream_disconnect(stream);
  pa_stream_unref(stream);
  stream = nullptr;
}

void PulseOutput::clearCallbacks(pa_stream* stream) {
  pa_stream_set_state_callback(stream, nullptr, nullptr);
  pa_stream_set_write_callback(stream, nullptr, nullptr);
}

void PulseOutput::dropContext() {
  dropStream();
  if (context_ == nullptr) return;
  endConnectTimeout();
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

void PulseOutput::onContextState(pa_context* context, void* output) {
  auto* self = static_cast<PulseOutput*>(output);
  const pa_context_state_t state = pa_context_get_state(context);
  if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state)) self->endConnectTimeout();
  if (state == PA_CONTEXT_READY && self->stream_ == nullptr && self->held_ == nullptr)
    self->openIdleStream();
  pa_threaded_mainloop_signal(self->loop_, 0);
}

void PulseOutput::onConnectTimeout(pa_mainloop_api*, pa_time_event*, const timeval*, void* output) {
  auto* self = static_cast<PulseOutput*>(output);
  self->endConnectTimeout();
  self->connectTimedOut_ = true;
  pa_threaded_mainloop_signal(self->loop_, 0);
}

void PulseOutput::onStreamState(pa_stream* stream, void* sound) {
  if (pa_stream_get_state(stream) != PA_STREAM_FAILED) return;
  const auto& s = *static_cast<Sound*>(sound);
  s.output->listener_.failed(s.number, errorText(pa_stream_get_context(stream)));
}

// The server asks for more samples whenever its queue runs low; it gets
// them straight from the image. After the last ones, draining lets it play
// out what it holds.
void PulseOutput::onWritable(pa_stream* stream, std::size_t bytes, void* sound) {
  auto& s = *static_cast<Sound*>(sound);
  const std::span<const std::uint8_t> samples = s.image->samples();
  const std::size_t count = std::min(bytes, samples.size() - s.written);
  if (count == 0) return;
  if (pa_stream_write(stream, samples.data() + s.written, count, nullptr, 0, PA_SEEK_RELATIVE) <
      0) {
    s.output->listener_.failed(s.number, errorText(pa_stream_get_context(stream)));
    return;
  }
  if (s.written == 0) s.output->listener_.started(s.number);
  s.written += count;
  if (s.written == samples.size()) {
    if (pa_operation* drain = pa_stream_drain(stream, &PulseOutput::onDrained, sound))
      pa_operation_unref(drain);
  }
}

// An uncorked stream keeps the sink running although it has nothing more
// to play; corked, it lets the sink go idle and keeps its latency request.
void PulseOutput::onDrained(pa_stream* stream, int success, void* sound) {
  if (!success) return;
  // Dropping the stream cancels its drain, so the Sound is still there.
  static_cast<Sound*>(sound)->drained = true;
  if (pa_operation* cork = pa_stream_cork(stream, 1, nullptr, nullptr)) pa_operation_unref(cork);
}

}  // namespace vortsg
