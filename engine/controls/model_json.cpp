/*
 * Writes the control model as one JSON object, reading the note grid through gridCellText and
 * every other control straight from the model.
 */
#include "controls/model_json.h"

#include "controls/model_edits.h"
#include "text/json_text.h"

namespace vortsg {

std::string modelJson(const ControlModel& model) {
  const auto ints = [](const auto& xs) {
    return jsonList(xs, [](auto x) { return std::to_string(x); });
  };
  const auto text = [](const std::u16string& s) { return jsonString(s); };
  // Builds one grid column as a JSON list of every step's cell text, in row order.
  const auto column = [&](int c) {
    std::string out = "[";
    for (int row = 0; row < kSteps; ++row)
      out += (row ? "," : "") + jsonString(gridCellText(model, row, c));
    return out + "]";
  };
  // The mode is written as its enum's integer value, and the step boxes as a list of 1s and 0s.
  return "{\"mode\":" + std::to_string(static_cast<int>(model.parameters.CurrentMode)) +
         ",\"positions\":" + ints(model.sliderPositions) +
         ",\"labels\":" + jsonList(model.sliderLabels, text) +
         ",\"waveIndex\":" + std::to_string(model.waveIndex) +
         ",\"waveText\":" + jsonString(model.waveText) + ",\"Edit1\":" + text(model.edits[0]) +
         ",\"Edit2\":" + text(model.edits[1]) + ",\"Edit3\":" + text(model.edits[2]) +
         ",\"flanger\":" + (model.flanger ? "true" : "false") + ",\"noteNames\":" + column(0) +
         ",\"noteValues\":" + column(1) + ",\"stepBoxes\":" +
         jsonList(model.stepBoxes, [](bool b) { return std::string(b ? "1" : "0"); }) + "}";
}

}  // namespace vortsg
