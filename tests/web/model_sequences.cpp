// Prints, as JSON, the control model's handler sequences a page can make
// (no render; no typed wave text, which is left out) with what each leaves:
// the bytes Save writes and the model as the page must show it; the bytes
// of the patches they load, and the sliders' object names in the order of
// the model's positions and labels. The page test makes the same changes on
// the page and compares.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "controls/handler_sequences.h"
#include "controls/model_edits.h"
#include "controls/model_json.h"
#include "text/json_text.h"

namespace vortsg::test {
namespace {

std::string hex(std::span<const std::uint8_t> bytes) {
  std::string out = "\"";
  for (const std::uint8_t b : bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out + "\"";
}

// A page renders each sound as a fresh program, which never switches the
// arithmetic: sequences with a render are the desktop's alone.
bool pageCanMake(const Sequence& s) {
  return std::none_of(s.actions.begin(), s.actions.end(),
                      [](const Action& a) { return a.act == Act::Generate; });
}

// The page's wave list takes no typed text.
Sequence withoutTypedWave(const Sequence& s) {
  Sequence out{s.name, {}, {}};
  for (const Action& a : s.actions)
    if (a.act != Act::TypeWave) out.actions.push_back(a);
  return out;
}

std::string actionJson(const Action& a) {
  static const char* names[] = {"Slider",  "Edit",    "PickWave", "TypeWave", "Flanger",
                                "StepBox", "GridKey", "Mode",     "Load",     "Generate"};
  return "{\"act\":" + jsonString(names[static_cast<int>(a.act)]) +
         ",\"control\":" + jsonString(a.control) + ",\"value\":" + std::to_string(a.value) +
         ",\"text\":" + jsonString(a.text) + ",\"column\":" + std::to_string(a.column) + "}";
}

std::string sequenceJson(const Sequence& s) {
  const ControlModel m = run(s);
  return "{\"name\":" + jsonString(s.name) + ",\"actions\":" + jsonList(s.actions, actionJson) +
         ",\"patch\":" + hex(recordBytes(patchToSave(m))) + ",\"model\":" + modelJson(m) + "}";
}

}  // namespace
}  // namespace vortsg::test

int main() {
  using namespace vortsg::test;
  std::string sequences;
  for (const Sequence& s : handlerSequences())
    if (pageCanMake(s))
      sequences += (sequences.empty() ? "" : ",\n") + sequenceJson(withoutTypedWave(s));
  const std::string loadable = vortsg::jsonList(
      loadablePatches(), [](const vortsg::Patch& p) { return hex(vortsg::recordBytes(p)); });
  const std::string sliders =
      vortsg::jsonList(std::span(vortsg::kControls).first(vortsg::kSliderCount),
                       [](const vortsg::ControlRow& r) { return vortsg::jsonString(r.name); });
  std::printf("{\"sliders\":%s,\n\"loadable\":%s,\n\"sequences\":[\n%s]}\n", sliders.c_str(),
              loadable.c_str(), sequences.c_str());
}
