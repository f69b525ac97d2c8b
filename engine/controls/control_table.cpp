#include "controls/control_table.h"

#include <algorithm>

namespace vortsg {

const ControlRow* controlNamed(std::string_view name) {
  // std::find_if: Emscripten's libc++ has no std::ranges algorithms yet.
  const auto* found = std::find_if(kControls.begin(), kControls.end(),
                                   [name](const ControlRow& row) { return row.name == name; });
  return found == kControls.end() ? nullptr : found;
}

}  // namespace vortsg
