// Engines: making, resetting and freeing them, their last message, and the
// patch rules and error mapping every call shares.
#include <cstring>
#include <memory>
#include <new>

#include "engine_state.h"
#include "patch/file_io.h"
#include "sound/render_frame.h"

namespace vortsg::library {

void setError(vortsg_engine& engine, const char* message) {
  std::strncpy(engine.error, message, sizeof engine.error - 1);
  engine.error[sizeof engine.error - 1] = '\0';
}

std::optional<Patch> patchOf(const unsigned char* bytes, std::size_t size) {
  if (!bytes || size < kMelkoRecordSize) return std::nullopt;
  Patch patch;
  patch.kind = patchKindForSize(static_cast<std::int64_t>(size));
  if (patch.kind == PatchKind::Vort)
    std::memcpy(&patch.vort, bytes, kVortRecordSize);
  else
    std::memcpy(&patch.melko, bytes, kMelkoRecordSize);
  return patch;
}

int readPatch(vortsg_engine& engine, const unsigned char* patch, std::size_t size, Patch& out) {
  if (!patch) {
    setError(engine, "No patch (a null pointer)");
    return VORTSG_ERROR_ARGUMENT;
  }
  const auto parsed = patchOf(patch, size);
  if (!parsed) {
    // What loading a patch file that short says.
    setError(engine, "Read beyond end of file");
    return VORTSG_ERROR_PATCH;
  }
  out = *parsed;
  return VORTSG_OK;
}

std::size_t imageBytesOf(const Patch& patch) {
  const int loops = patch.kind == PatchKind::Vort ? patch.vort.cVal1 : patch.melko.cVal1;
  return static_cast<std::size_t>(imageBytes(loops + 1));
}

std::size_t renderInto(vortsg_engine& engine, const Patch& patch, std::uint8_t* output,
                       std::size_t capacity) {
  const std::span<std::uint8_t> to(output, capacity);
  return static_cast<std::size_t>(patch.kind == PatchKind::Vort
                                      ? engine.vort.render(patch.vort, to)
                                      : engine.melko.render(patch.melko, to));
}

int statusOfCurrentException(vortsg_engine* engine) noexcept {
  Failure failure{VORTSG_ERROR_FAILED, "Unknown error"};
  try {
    throw;
  } catch (const FloatError& e) {
    failure = {VORTSG_ERROR_RENDER, e.what()};
  } catch (const RenderBufferTooSmall& e) {
    failure = {VORTSG_ERROR_BUFFER_TOO_SMALL, e.what()};
  } catch (const std::bad_alloc&) {
    failure = {VORTSG_ERROR_NO_MEMORY, "Out of memory"};
  } catch (const std::exception& e) {
    failure = {VORTSG_ERROR_FAILED, e.what()};
  } catch (...) {
  }
  if (engine) setError(*engine, failure.message);
  return failure.status;
}

}  // namespace vortsg::library

using namespace vortsg::library;

vortsg_engine* vortsg_engine_new(void) {
  // The renderers start with their noise where a new process has it.
  return new (std::nothrow) vortsg_engine;
}

void vortsg_engine_free(vortsg_engine* engine) { delete engine; }

void vortsg_engine_reset(vortsg_engine* engine) {
  if (!engine) return;
  // In place: the renderers are too large for a temporary on a game
  // thread's stack. Construction allocates nothing and cannot throw.
  std::destroy_at(&engine->vort);
  std::construct_at(&engine->vort);
  std::destroy_at(&engine->melko);
  std::construct_at(&engine->melko);
  engine->mode = vortsg::NumericMode::StartUp;
  engine->stream = Stream{};
  setError(*engine, "");
}

const char* vortsg_engine_error(const vortsg_engine* engine) {
  return engine ? engine->error : "No engine (a null pointer)";
}
