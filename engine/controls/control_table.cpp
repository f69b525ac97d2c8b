#include "controls/control_table.h"

#include <algorithm>

namespace vortsg {

const ControlRow* controlNamed(std::string_view name) {
  const auto* found = std::ranges::find(kControls, name, &ControlRow::name);
  return found == kControls.end() ? nullptr : found;
}

}  // namespace vortsg
