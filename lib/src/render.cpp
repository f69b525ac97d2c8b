// Rendering a whole WAV image into the caller's buffer.
#include <cstdio>
#include <cstring>

#include "engine_state.h"

using namespace vortsg::library;

// 0 means there is no patch: a null pointer or fewer than 103 bytes.
size_t vortsg_wav_size(const unsigned char* patch, size_t patch_size) {
  const auto parsed = patchOf(patch, patch_size);
  return parsed ? imageBytesOf(*parsed) : 0;
}

int vortsg_render_wav(vortsg_engine* engine, const unsigned char* patch, size_t patch_size,
                      unsigned char* wav, size_t capacity, size_t* written) {
  // Set before engineCall, because a null engine returns VORTSG_ERROR_ARGUMENT without running the
  // body.
  if (written) *written = 0;
  return engineCall(engine, [&](vortsg_engine& e) {
    vortsg::Patch parsed;
    // A nonzero status is a failure whose message readPatch has already recorded.
    if (const int status = readPatch(e, patch, patch_size, parsed)) return status;
    if (!wav || !written) {
      setError(e, !wav ? "No buffer for the image (a null pointer)"
                       : "No place for the byte count (a null pointer)");
      return int{VORTSG_ERROR_ARGUMENT};
    }
    const std::size_t needed = imageBytesOf(parsed);
    if (capacity < needed) {
      // snprintf truncates the message to fit the engine's 160-byte error field, so a long count
      // cannot overrun it.
      std::snprintf(e.error, sizeof e.error, "Buffer too small: the image takes %zu bytes, not %zu",
                    needed, capacity);
      return int{VORTSG_ERROR_BUFFER_TOO_SMALL};
    }
    // A later stream must not hand out the rest of an earlier image.
    e.stream = Stream{};
    *written = renderInto(e, parsed, wav, capacity);
    return int{VORTSG_OK};
  });
}
