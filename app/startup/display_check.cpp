/*
 * Checks three environment variables through the given lookup rather than reading the environment
 * directly.
 */
#include "startup/display_check.h"

namespace vortsg {

bool displayConfigured(const std::function<const char*(const char*)>& getenv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = getenv(name);
    // A variable that is set but empty counts as unset.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace vortsg
