// The engine's C interface for the JavaScript module. No C++ exception
// crosses it: every failure becomes a status and a message.
#include "engine_calls.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "program_error.h"
#include "random/categories.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "sound/image_store.h"
#include "sound/primitives.h"

// Holds what one render leaves for the next on the same engine: the image store, the numeric mode
// and the last call's message.
struct vortsg_engine {
  vortsg::ImageStore images;
  // The mode this engine's next render computes in; the thread's mode is
  // the engine's only while one of its calls runs.
  vortsg::NumericMode mode = vortsg::NumericMode::StartUp;
  // Cleared by each call that succeeds through run, so it holds only the latest failure; the
  // pointer vortsg_engine_error returns stays valid until a later call changes this string.
  std::string error;
};

namespace {

using namespace vortsg;

// The only failure status these calls return; success is 0.
constexpr int kFailed = 1;

// A patch as Load takes a file of this many bytes.
Patch patchOf(std::span<const std::uint8_t> bytes) {
  Patch patch;
  patch.kind = patchKindForSize(static_cast<std::int64_t>(bytes.size()));
  if (patch.kind == PatchKind::Vort) {
    std::memcpy(&patch.vort, bytes.data(), kVortRecordSize);
  } else {
    // A MELKO patch reads only its first kMelkoRecordSize bytes, so a longer input is accepted and
    // the rest ignored, while a shorter one fails with Load's message.
    if (bytes.size() < kMelkoRecordSize) throw ProgramError("Read beyond end of file");
    std::memcpy(&patch.melko, bytes.data(), kMelkoRecordSize);
  }
  return patch;
}

// Runs one call in the engine's numeric mode and keeps the mode it leaves;
// an error becomes the engine's message.
template <typename Call>
int run(vortsg_engine* engine, Call&& call) {
  // A null engine fails with no message, as there is nowhere to keep one.
  if (!engine) return kFailed;
  const NumericMode caller = numericMode();
  // The caller's mode is saved and this engine's put in force, so a render computes as this
  // engine's earlier renders left the arithmetic, whatever other engines did.
  setNumericMode(engine->mode);
  int status = 0;
  try {
    call();
    engine->error.clear();
  } catch (const ProgramError& e) {
    engine->error = e.what();
    status = kFailed;
  } catch (const std::bad_alloc&) {
    engine->error = "Out of memory";
    status = kFailed;
  }
  // The mode the call leaves is kept for this engine's next call even after a failure, and only
  // then is the caller's mode restored.
  engine->mode = numericMode();
  setNumericMode(caller);
  return status;
}

int copyOut(std::span<const std::uint8_t> bytes, unsigned char* out, size_t capacity,
            size_t* written) {
  // Capacity is checked before copying, so a small buffer gets no partial write and the throw
  // becomes the call's failure status through run.
  if (!out || !written || capacity < bytes.size()) throw ProgramError("Buffer too small");
  std::copy(bytes.begin(), bytes.end(), out);
  *written = bytes.size();
  return 0;
}

}  // namespace

extern "C" {

const char* vortsg_version(void) { return VORTSG_VERSION; }

vortsg_engine* vortsg_engine_new(void) {
  try {
    // Allocation failure gives null rather than letting an exception cross the C interface.
    return new vortsg_engine;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void vortsg_engine_free(vortsg_engine* engine) { delete engine; }

void vortsg_engine_reset(vortsg_engine* engine) {
  if (!engine) return;
  // A new store and the start-up mode make the engine render as a freshly started program.
  engine->images = ImageStore();
  engine->mode = NumericMode::StartUp;
  engine->error.clear();
}

const char* vortsg_engine_error(const vortsg_engine* engine) {
  return engine ? engine->error.c_str() : "no engine";
}

size_t vortsg_wav_size(const unsigned char* patch, size_t patch_size) {
  // Inputs shorter than a MELKO record return 0, which also keeps patchOf from throwing here,
  // where no run catches it.
  if (!patch || patch_size < kMelkoRecordSize) return 0;
  const Patch p = patchOf({patch, patch_size});
  // The pass count is cVal1 plus one: cVal1 = 3 gives 4 passes, which imageBytes turns into the
  // image size.
  const int passes = (p.kind == PatchKind::Vort ? p.vort.cVal1 : p.melko.cVal1) + 1;
  return static_cast<size_t>(imageBytes(passes));
}

int vortsg_render_wav(vortsg_engine* engine, const unsigned char* patch, size_t patch_size,
                      unsigned char* wav, size_t capacity, size_t* written) {
  if (written) *written = 0;
  return run(engine, [&] {
    if (!patch) throw ProgramError("No patch");
    const Patch p = patchOf({patch, patch_size});
    if (p.kind == PatchKind::Vort)
      engine->images.renderVort(p.vort);
    else
      engine->images.renderMelko(p.melko);
    // The copy follows the render, so a buffer too small still fails after the engine's state has
    // moved on.
    copyOut(engine->images.image(), wav, capacity, written);
  });
}

const char* vortsg_category_names(void) {
  // Built once on the first call and kept for the program's life, so the returned pointer stays
  // valid.
  static const std::string names = [] {
    std::string list;
    for (const CategoryInfo& c : categories()) list += std::string(c.name) + '\n';
    return list;
  }();
  return names.c_str();
}

int vortsg_random_patch(vortsg_engine* engine, const char* category, int kind, uint64_t seed,
                        unsigned char* patch, size_t capacity, size_t* size) {
  if (size) *size = 0;
  return run(engine, [&] {
    const auto c = categoryNamed(category ? category : "");
    if (!c) throw ProgramError(std::string("unknown category ") + (category ? category : ""));
    // Any kind other than the two enum values fails before a patch is drawn.
    if (kind != VORTSG_VORT && kind != VORTSG_MELKO) throw ProgramError("unknown kind of patch");
    const Patch p = drawPatch(*c, kind == VORTSG_VORT ? PatchKind::Vort : PatchKind::Melko, seed);
    copyOut(recordBytes(p), patch, capacity, size);
  });
}

int vortsg_mutate_patch(vortsg_engine* engine, const unsigned char* patch, size_t patch_size,
                        uint64_t seed, unsigned char* out, size_t capacity, size_t* size) {
  if (size) *size = 0;
  return run(engine, [&] {
    if (!patch) throw ProgramError("No patch");
    // The kind follows the input's size as in Load, and the mutated record is written back as that
    // same kind.
    copyOut(recordBytes(mutatePatch(patchOf({patch, patch_size}), seed)), out, capacity, size);
  });
}

}  // extern "C"
