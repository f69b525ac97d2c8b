#pragma once
// What a vortsg_engine holds, and the boundary every call goes through.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"
#include "vortsg/vortsg.h"

namespace vortsg::library {

// A stream between vortsg_render_begin and its end.
struct Stream {
  bool open = false;
  bool rendered = false;  // the image is in the engine's buffer
  Patch patch;
  std::size_t nextByte = 0;  // of the image, header included
  std::size_t endByte = 0;
};

// A status with its message; the message is a fixed text or the engine's.
struct Failure {
  int status;
  const char* message;
};

}  // namespace vortsg::library

struct vortsg_engine {
  vortsg::VortRenderer vort;
  vortsg::MelkoRenderer melko;
  vortsg::NumericMode mode = vortsg::NumericMode::StartUp;
  vortsg::library::Stream stream;
  // The streamed image; allocated by the first stream, grown as needed.
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t bufferBytes = 0;
  // Fixed, so that recording a failure never allocates.
  char error[160] = "";
};

namespace vortsg::library {

void setError(vortsg_engine& engine, const char* message);

// The patch in bytes as a patch file of that size is loaded: 123 bytes a
// VORT patch, any other size of at least 103 a MELKO patch of the first 103;
// nothing for a null pointer or fewer bytes.
std::optional<Patch> patchOf(const unsigned char* bytes, std::size_t size);

// patchOf with a status and the engine's message when there is no patch.
int readPatch(vortsg_engine& engine, const unsigned char* patch, std::size_t size, Patch& out);

// The image's byte count for a patch, header included.
std::size_t imageBytesOf(const Patch& patch);

// Renders into output (large enough), returning the byte count.
std::size_t renderInto(vortsg_engine& engine, const Patch& patch, std::uint8_t* output,
                       std::size_t capacity);

// Runs body (returning a status) in the engine's floating-point environment
// and turns every error into a status and the engine's message: nothing
// thrown crosses the C interface.
template <typename Body>
int engineCall(vortsg_engine* engine, Body&& body) noexcept;

// The same for calls without an engine: the status alone.
template <typename Body>
int plainCall(Body&& body) noexcept;

int statusOfCurrentException(vortsg_engine* engine) noexcept;

}  // namespace vortsg::library

#include "engine_call.h"
