/*
 * Builds the model of a freshly started window, with zero parameters and every control at 0.
 */
#include "controls/control_model.h"

#include "controls/control_table.h"

namespace vortsg {

ControlModel startModel() {
  ControlModel m;
  m.sliderPositions.assign(kSliderCount, 0);
  m.sliderLabels.assign(kSliderCount, u"0");
  m.edits = {u"0", u"0", u"0"};
  return m;
}

}  // namespace vortsg
