// Streaming: the image is rendered into the engine's own buffer at the first
// piece and handed out in pieces.
#include <cstring>
#include <new>

#include "engine_state.h"
#include "sound/image_format.h"

using namespace vortsg::library;

namespace {

// Makes room for an image of the given size in the engine's buffer.
void reserve(vortsg_engine& e, std::size_t bytes) {
  if (e.bufferBytes >= bytes) return;
  e.buffer.reset();
  e.bufferBytes = 0;
  // Not cleared: the renderer writes every byte of the image.
  e.buffer.reset(new std::uint8_t[bytes]);
  e.bufferBytes = bytes;
}

}  // namespace

int vortsg_render_begin(vortsg_engine* engine, const unsigned char* patch, size_t patch_size) {
  return engineCall(engine, [&](vortsg_engine& e) {
    e.stream = Stream{};
    vortsg::Patch parsed;
    if (const int status = readPatch(e, patch, patch_size, parsed)) return status;
    e.stream.patch = parsed;
    e.stream.open = true;
    return int{VORTSG_OK};
  });
}

int vortsg_render_next(vortsg_engine* engine, int16_t* samples, size_t capacity, size_t* count) {
  if (count) *count = 0;
  return engineCall(engine, [&](vortsg_engine& e) {
    if (!samples || !count || capacity == 0) {
      setError(e, !samples ? "No buffer for the samples (a null pointer)"
                  : !count ? "No place for the sample count (a null pointer)"
                           : "No room for a sample (capacity 0)");
      return int{VORTSG_ERROR_ARGUMENT};
    }
    Stream& s = e.stream;
    if (!s.open) {
      setError(e, "vortsg_render_next without vortsg_render_begin");
      return int{VORTSG_ERROR_ORDER};
    }
    if (!s.rendered) {
      // Whatever happens, this stream renders once: a fault ends it.
      s.open = false;
      const std::size_t bytes = imageBytesOf(s.patch);
      reserve(e, bytes);
      s.endByte = renderInto(e, s.patch, e.buffer.get(), e.bufferBytes);
      s.nextByte = vortsg::kHeaderBytes;
      s.rendered = true;
      s.open = true;
    }
    const std::size_t left = (s.endByte - s.nextByte) / 2;
    const std::size_t n = left < capacity ? left : capacity;
    // The image's samples are little-endian, as the records are.
    std::memcpy(samples, e.buffer.get() + s.nextByte, n * 2);
    s.nextByte += n * 2;
    *count = n;
    if (n == 0) s = Stream{};
    return int{VORTSG_OK};
  });
}
