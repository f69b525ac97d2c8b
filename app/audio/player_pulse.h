#pragma once
// The connection to the sound server (PulseAudio, or PipeWire's PulseAudio
// server) and the one stream that plays the current sound, or waits corked
// while none plays. A thread of its own feeds the stream, so a window busy
// rendering never starves it.
#include <pulse/pulseaudio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vortsg {

class RenderedImage;

class PulseOutput {
 public:
  // Called on the output's thread, with the number play() was given.
  struct Listener {
    // The server took the first samples of the sound.
    std::function<void(std::uint64_t sound)> started;
    // The sound's stream broke (the server went away, the device is gone).
    std::function<void(std::uint64_t sound, const std::string& reason)> failed;
  };

  explicit PulseOutput(Listener listener);
  ~PulseOutput();
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  // Starts connecting to the server and returns at once; connect() waits for
  // it. Says nothing when no server answers.
  void startConnecting();
  // Connects to the server unless a working connection exists or is being
  // made, and waits for it; returns why it cannot.
  std::optional<std::string> connect();
  // After a successful connect(): ends the sound playing, if any, and starts
  // the image's samples from the first. The image is held, not copied, until
  // the next play() or stop(). Returns why the sound cannot start.
  std::optional<std::string> play(std::shared_ptr<const RenderedImage> image, std::uint64_t sound);
  // Ends the sound at once; nothing happens when none plays.
  void stop();
  // How many samples of the sound the server has played (its processed
  // time, which allows for the sink's latency): 0 until it knows; nothing
  // once the sound has played out, stopped or broken, or when none plays.
  std::optional<std::int64_t> playedSamples();

 private:
  struct Sound;
  class Lock;
  static void onContextState(pa_context* context, void* output);
  static void onConnectTimeout(pa_mainloop_api*, pa_time_event*, const timeval*, void* output);
  static void onStreamState(pa_stream* stream, void* sound);
  static void onWritable(pa_stream* stream, std::size_t bytes, void* sound);
  static void onDrained(pa_stream* stream, int success, void* sound);
  std::optional<std::string> startThread();
  void beginConnection();
  void endConnectTimeout();
  void openIdleStream();
  pa_stream* newStream(pa_stream_flags_t flags);
  void holdStream();
  void dropHeldStream();
  void dropStream();
  void dropContext();
  static void disconnect(pa_stream*& stream);
  static void clearCallbacks(pa_stream* stream);

  Listener listener_;
  pa_threaded_mainloop* loop_ = nullptr;  // started by the first connect()
  pa_context* context_ = nullptr;
  pa_time_event* connectTimeout_ = nullptr;  // while the connection is being made
  bool connectTimedOut_ = false;
  pa_stream* stream_ = nullptr;
  std::unique_ptr<Sound> sound_;  // what stream_ plays
  // A corked stream, kept while no sound plays: the sound before's, with its
  // sound (which a drain still pending on it refers to), or, before the
  // first sound of the connection, one opened for it with no sound.
  pa_stream* held_ = nullptr;
  std::unique_ptr<Sound> heldSound_;
};

}  // namespace vortsg
