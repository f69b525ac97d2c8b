// The library's version and the texts of its status codes.
#include "vortsg/vortsg.h"

// The outer macro expands its arguments before the inner one stringizes them, so the result holds
// the numbers and not the macro names: VORTSG_VERSION_TEXT(1, 2, 3) becomes "1" "." "2" "." "3",
// which joins into "1.2.3".
#define VORTSG_TEXT(x) #x
#define VORTSG_VERSION_TEXT(major, minor, patch) \
  VORTSG_TEXT(major) "." VORTSG_TEXT(minor) "." VORTSG_TEXT(patch)

// The header's macros are the project's version.
static_assert(VORTSG_VERSION_MAJOR == VORTSG_PROJECT_VERSION_MAJOR &&
              VORTSG_VERSION_MINOR == VORTSG_PROJECT_VERSION_MINOR &&
              VORTSG_VERSION_PATCH == VORTSG_PROJECT_VERSION_PATCH);

const char* vortsg_version(void) {
  // A string literal with static storage: it stays valid for the whole process, and the caller
  // must not free it.
  return VORTSG_VERSION_TEXT(VORTSG_VERSION_MAJOR, VORTSG_VERSION_MINOR, VORTSG_VERSION_PATCH);
}

const char* vortsg_status_text(int status) {
  switch (status) {
    case VORTSG_OK:
      return "Success";
    case VORTSG_ERROR_ARGUMENT:
      return "Invalid argument (a null pointer or a value out of range)";
    case VORTSG_ERROR_BUFFER_TOO_SMALL:
      return "Buffer too small";
    case VORTSG_ERROR_PATCH:
      // This is the same text readPatch records for a patch that is too short.
      return "Read beyond end of file";
    case VORTSG_ERROR_RENDER:
      return "The render stopped at a floating-point fault";
    case VORTSG_ERROR_ORDER:
      return "Call out of order (vortsg_render_next without vortsg_render_begin)";
    case VORTSG_ERROR_CATEGORY:
      return "Unknown category";
    case VORTSG_ERROR_NO_MEMORY:
      return "Out of memory";
    case VORTSG_ERROR_FAILED:
      return "Failed";
  }
  // Any value not listed above, negative ones included, gets this text, so the result is never a
  // null pointer.
  return "Unknown status";
}
