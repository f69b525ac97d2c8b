// Prints, as JSON, the control model's handler sequences a page can make
// (no render; no typed wave text, which is left out) with what each leaves in the model: the
// bytes Save writes, the slider labels, the edit fields, the note grid and
// the step boxes; the bytes of the patches they load, and the sliders'
// object names in the order of the labels. The page test
// makes the same changes on the page and compares.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "controls/handler_sequences.h"
#include "controls/model_edits.h"
#include "text/utf16.h"

namespace vortsg::test {
namespace {

std::string quoted(std::string_view s) {
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + '"';
}

std::string quoted(std::u16string_view s) { return quoted(toUtf8(s)); }

std::string hex(std::span<const std::uint8_t> bytes) {
  std::string out = "\"";
  for (const std::uint8_t b : bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out + "\"";
}

template <typename Range, typename Item>
std::string list(const Range& range, Item item) {
  std::string out;
  for (const auto& x : range) out += (out.empty() ? "" : ",") + item(x);
  return "[" + out + "]";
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
  return "{\"act\":" + quoted(names[static_cast<int>(a.act)]) +
         ",\"control\":" + quoted(a.control) + ",\"value\":" + std::to_string(a.value) +
         ",\"text\":" + quoted(a.text) + ",\"column\":" + std::to_string(a.column) + "}";
}

std::string sequenceJson(const Sequence& s) {
  const ControlModel m = run(s);
  std::string grid[2];
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < kSteps; ++row)
      grid[column] += (row ? "," : "") + quoted(gridCellText(m, row, column));
  }
  const auto q = [](const std::u16string& t) { return quoted(t); };
  return "{\"name\":" + quoted(s.name) + ",\"actions\":" + list(s.actions, actionJson) +
         ",\"patch\":" + hex(recordBytes(patchToSave(m))) +
         ",\"labels\":" + list(m.sliderLabels, q) + ",\"edits\":" + list(m.edits, q) +
         ",\"noteNames\":[" + grid[0] + "],\"noteValues\":[" + grid[1] + "]" +
         ",\"stepBoxes\":" + list(m.stepBoxes, [](bool b) { return std::string(b ? "1" : "0"); }) +
         "}";
}

}  // namespace
}  // namespace vortsg::test

int main() {
  using namespace vortsg::test;
  std::string sequences;
  for (const Sequence& s : handlerSequences())
    if (pageCanMake(s))
      sequences += (sequences.empty() ? "" : ",\n") + sequenceJson(withoutTypedWave(s));
  const std::string loadable =
      list(loadablePatches(), [](const vortsg::Patch& p) { return hex(vortsg::recordBytes(p)); });
  std::string sliders;
  for (std::size_t i = 0; i < vortsg::kSliderCount; ++i)
    sliders += (i ? "," : "") + quoted(vortsg::kControls[i].name);
  std::printf("{\"sliders\":[%s],\n\"loadable\":%s,\n\"sequences\":[\n%s]}\n", sliders.c_str(),
              loadable.c_str(), sequences.c_str());
}
