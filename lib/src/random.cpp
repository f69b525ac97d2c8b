// Drawing and mutating patches, and the categories.
#include <cstring>
#include <string_view>

#include "engine_state.h"
#include "random/categories.h"
#include "random/mutate.h"
#include "random/randomize.h"

using namespace vortsg::library;

namespace {

// Copies the patch's record bytes into out and sets *size to their count. When capacity is short
// it writes nothing and returns VORTSG_ERROR_BUFFER_TOO_SMALL, leaving *size at the 0 the caller
// stored. Callers check out and size for null before calling.
int copyOut(const vortsg::Patch& patch, unsigned char* out, std::size_t capacity,
            std::size_t* size) {
  const auto bytes = vortsg::recordBytes(patch);
  if (capacity < bytes.size()) return VORTSG_ERROR_BUFFER_TOO_SMALL;
  std::memcpy(out, bytes.data(), bytes.size());
  *size = bytes.size();
  return VORTSG_OK;
}

}  // namespace

size_t vortsg_category_count(void) { return vortsg::categories().size(); }

// The names and titles are string literals, so their data ends in a NUL.
const char* vortsg_category_name(size_t index) {
  const auto all = vortsg::categories();
  // An index at or past the count gives a null pointer rather than an error status.
  return index < all.size() ? all[index].name.data() : nullptr;
}

const char* vortsg_category_title(size_t index) {
  const auto all = vortsg::categories();
  return index < all.size() ? all[index].title.data() : nullptr;
}

int vortsg_random_patch(const char* category, int kind, uint64_t seed, unsigned char* patch,
                        size_t capacity, size_t* size) {
  // Zeroed first, so that every failure, argument errors included, reports no bytes whenever size
  // itself is given.
  if (size) *size = 0;
  // kind must equal one of the two constants exactly; any other int is an argument error, like a
  // null category, buffer or size.
  if (!category || !patch || !size || (kind != VORTSG_VORT && kind != VORTSG_MELKO))
    return VORTSG_ERROR_ARGUMENT;
  const auto named = vortsg::categoryNamed(category);
  if (!named) return VORTSG_ERROR_CATEGORY;
  // There is no engine here, so an exception becomes a status alone, with no message kept
  // anywhere.
  return plainCall([&] {
    const vortsg::PatchKind patchKind =
        kind == VORTSG_VORT ? vortsg::PatchKind::Vort : vortsg::PatchKind::Melko;
    return copyOut(vortsg::drawPatch(*named, patchKind, seed), patch, capacity, size);
  });
}

int vortsg_mutate_patch(const unsigned char* patch, size_t patch_size, uint64_t seed,
                        unsigned char* out, size_t capacity, size_t* size) {
  if (size) *size = 0;
  if (!patch || !out || !size) return VORTSG_ERROR_ARGUMENT;
  // A 123-byte patch is read as VORT, and any other size of at least 103 as MELKO from its first
  // 103 bytes; a null pointer or fewer bytes gives VORTSG_ERROR_PATCH.
  const auto parsed = patchOf(patch, patch_size);
  if (!parsed) return VORTSG_ERROR_PATCH;
  return plainCall(
      [&] { return copyOut(vortsg::mutatePatch(*parsed, seed), out, capacity, size); });
}
