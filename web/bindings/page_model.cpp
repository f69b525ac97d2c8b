// The page's controls as one value, edited and read through C functions:
// every range, value, label and saved byte comes from the engine's control
// table and slider arithmetic, as in the desktop window. The page keeps one
// model; its renders run elsewhere (a worker), so the model computes in the
// start-up mode, as the window does before its first MELKO render.
// (Emscripten's libc++ has no std::ranges algorithms yet.)
#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "controls/control_model.h"
#include "controls/control_table.h"
#include "controls/control_values.h"
#include "controls/fine_offsets.h"
#include "controls/load_values.h"
#include "controls/note_table.h"
#include "controls/slider_table.h"
#include "emit_c.h"
#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "program_error.h"
#include "random/window_settings.h"
#include "sound/image_format.h"
#include "text/int_text.h"
#include "view/min_max_pyramid.h"
#include "view/wave_figures.h"

namespace vortsg {
namespace {

constexpr int kSliders = 13;  // the first rows of kControls
// The controls only MELKO mode uses.
constexpr std::string_view kMelkoOnly[] = {"ScrollBar24", "ScrollBar25", "Edit3", "CheckBox11"};

struct PageModel {
  ProgramState p;
  std::array<int, kSliders> positions{};
  int waveIndex = -1;
  bool flanger = false;
};

PageModel model;
std::string text;  // what the last call returned as text
std::string error;

bool melkoOnly(std::string_view name) {
  return std::find(std::begin(kMelkoOnly), std::end(kMelkoOnly), name) != std::end(kMelkoOnly);
}

SliderValues valuesOf(PageModel& m) { return {m.p.working, m.p.FineOffsets, m.p.envelope}; }

const SliderRow& sliderRow(int index) { return *kControls[static_cast<std::size_t>(index)].slider; }

std::string quoted(std::string_view s) {
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + '"';
}

template <typename Range, typename Item>
std::string list(const Range& range, Item item) {
  std::string out = "[";
  for (const auto& x : range) out += (out.size() > 1 ? "," : "") + item(x);
  return out + "]";
}

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Load: the controls set from a patch in the order and by the rules of the
// window's Load (see loadSlider), or for a drawn or moved patch as a person
// sets each slider (setSliderByHand); a record the sliders cannot show
// changes nothing.
void load(const Patch& patch, bool byHand) {
  PageModel m = model;
  m.p.Loading = 0;
  if (patch.kind == PatchKind::Vort) {
    m.p.CurrentMode = kVortMode;
    m.p.working = patch.vort;
  } else {
    m.p.CurrentMode = kMelkoMode;
    m.p.melko = patch.melko;
    FillVORTStruct(m.p.melko, m.p.working, m.p.envelope);
  }
  checkRecordFitsTheWindow(m.p.working);
  const bool melko = m.p.CurrentMode == kMelkoMode;
  const RecordValues from = melko ? RecordValues::Singles : RecordValues::Doubles;
  for (const bool melkoPass : {true, false}) {
    if (melkoPass && !melko) continue;
    for (const SliderRow* row : kSlidersInLoadOrder) {
      const auto at = std::find_if(kControls.begin(), kControls.end(),
                                   [row](const ControlRow& r) { return r.slider == row; });
      const auto i = static_cast<std::size_t>(at - kControls.begin());
      if (melkoOnly(at->name) != melkoPass) continue;
      m.positions[i] = byHand ? setSliderByHand(*row, valuesOf(m), from)
                              : loadSlider(*row, m.positions[i], valuesOf(m), from);
    }
    if (melkoPass) {
      m.flanger = m.p.melko.flanger == 1;
      m.p.melko.flanger = m.flanger ? 1 : 0;
    }
  }
  // The highest of the three wave bits that is set chooses the item.
  const std::uint8_t wave = m.p.working.cVal0;
  int item = wave == 0 ? 0 : -1;
  for (int i = 0; i < 3; ++i)
    if (wave & (1 << i)) item = i;
  if (item >= 0) m.waveIndex = item;
  model = m;
}

Patch patchOf(std::span<const std::uint8_t> bytes) {
  Patch patch;
  patch.kind = patchKindForSize(static_cast<std::int64_t>(bytes.size()));
  const std::size_t need = patch.kind == PatchKind::Vort ? kVortRecordSize : kMelkoRecordSize;
  if (bytes.size() < need) throw ProgramError("Read beyond end of file");
  std::memcpy(patch.kind == PatchKind::Vort ? static_cast<void*>(&patch.vort) : &patch.melko,
              bytes.data(), need);
  return patch;
}

template <typename Call>
int guarded(Call&& call) {
  try {
    call();
    error.clear();
    return 0;
  } catch (const ProgramError& e) {
    // Handling a floating-point error restores the start-up mode.
    setNumericMode(NumericMode::StartUp);
    error = e.what();
    return 1;
  }
}

}  // namespace
}  // namespace vortsg

using namespace vortsg;

extern "C" {

// The table of controls: name, undo name, kind, slider maximum, MELKO only.
const char* vortsg_page_controls(void) {
  static const char* kinds[] = {"slider", "edit", "wave", "flanger", "mode", "notes"};
  text = list(kControls, [](const ControlRow& r) {
    return "{\"name\":" + quoted(r.name) + ",\"undoName\":" + quoted(r.undoName) +
           ",\"kind\":" + quoted(kinds[static_cast<int>(r.kind)]) +
           ",\"max\":" + std::to_string(r.slider ? r.slider->max : 0) +
           ",\"melkoOnly\":" + (melkoOnly(r.name) ? "true" : "false") + "}";
  });
  return text.c_str();
}

// Everything the page shows, as JSON.
const char* vortsg_page_state(void) {
  const TVORTStruct& w = model.p.working;
  static const NoteTable notes = BuildNoteTable();
  std::string labels = "[";
  for (int i = 0; i < kSliders; ++i)
    labels += (i ? "," : "") + quoted(sliderLabel(sliderRow(i), valuesOf(model)));
  labels += "]";
  const auto ints = [](const auto& xs) {
    return list(xs, [](auto x) { return std::to_string(x); });
  };
  text = "{\"mode\":" + std::to_string(model.p.CurrentMode) +
         ",\"positions\":" + ints(model.positions) + ",\"labels\":" + labels +
         ",\"waveIndex\":" + std::to_string(model.waveIndex) +
         ",\"waveByte\":" + std::to_string(w.cVal0) + ",\"Edit1\":" + std::to_string(w.cVal1) +
         ",\"Edit2\":" + std::to_string(w.cVal2) +
         ",\"Edit3\":" + std::to_string(model.p.melko.strange2) +
         ",\"flanger\":" + (model.flanger ? "true" : "false") + ",\"notes\":" + ints(w.notes) +
         ",\"noteNames\":" +
         list(w.notes, [](std::int16_t n) { return quoted(notes[NearestNote(notes, n)].name); }) +
         ",\"stepA\":" + ints(w.stepA) + ",\"stepP\":" + ints(w.stepP) + "}";
  return text.c_str();
}

const char* vortsg_page_error(void) { return error.c_str(); }

// A slider moved to a position, as its handler stores it.
int vortsg_page_set_slider(int index, int position) {
  if (index < 0 || index >= kSliders) return 1;
  const int max = sliderRow(index).max;
  position = std::clamp(position, 0, max);
  return guarded([&] {
    storeSliderPosition(sliderRow(index), position, valuesOf(model));
    model.positions[static_cast<std::size_t>(index)] = position;
  });
}

// One of the other controls set to a value: the wave item, the flanger box,
// the mode.
int vortsg_page_set_control(const char* name, int value) {
  const std::string_view n = name ? name : "";
  if (n == "ComboBox1") {
    model.waveIndex = std::clamp(value, -1, 2);
    model.p.working.cVal0 = waveTypeValue(model.waveIndex);
  } else if (n == "CheckBox11") {
    model.flanger = value != 0;
    model.p.melko.flanger = model.flanger ? 1 : 0;
  } else if (n == "Mode") {
    model.p.CurrentMode = value == kMelkoMode ? kMelkoMode : kVortMode;
  } else {
    error = "no control " + std::string(n);
    return 1;
  }
  return 0;
}

// An edit field (Edit1, Edit2, Edit3) given a text, read as the window's
// edit fields read it into their byte; a text that is no integer changes
// nothing.
int vortsg_page_set_edit(const char* name, const char* text) {
  const std::string_view n = name ? name : "";
  std::uint8_t* byte = n == "Edit1"   ? &model.p.working.cVal1
                       : n == "Edit2" ? &model.p.working.cVal2
                       : n == "Edit3" ? &model.p.melko.strange2
                                      : nullptr;
  if (!byte) {
    error = "no edit field " + std::string(n);
    return 1;
  }
  return guarded([&] { *byte = static_cast<std::uint8_t>(StrToInt(text ? text : "")); });
}

// A note's value, or a key pressed in its cell (column 0 the name, 1 the
// value) as the note grid takes it.
int vortsg_page_set_note(int step, int value) {
  if (step < 0 || step >= kSteps) return 1;
  model.p.working.notes[step] = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  return 0;
}

int vortsg_page_note_key(int step, int column, int key) {
  if (step < 0 || step >= kSteps) return 1;
  std::int16_t& note = model.p.working.notes[step];
  note = applyGridKey(note, column, static_cast<char>(key));
  return 0;
}

// A click on the A (which 0) or P (which 1) box of a step toggles its flag,
// whatever the box shows, as the window's boxes do.
int vortsg_page_toggle_step(int step, int which) {
  if (step < 0 || step >= kSteps) return 1;
  (which == 0 ? model.p.working.stepA : model.p.working.stepP)[step] ^= 1;
  return 0;
}

// What Save writes for the controls; 0 after a failure.
size_t vortsg_page_patch(unsigned char* out, size_t capacity) {
  size_t size = 0;
  guarded([&] {
    const Patch patch =
        savedPatch(model.p.CurrentMode == kMelkoMode ? PatchKind::Melko : PatchKind::Vort,
                   model.p.working, model.p.FineOffsets, model.p.envelope, model.p.melko);
    const auto bytes = recordBytes(patch);
    if (capacity < bytes.size()) throw ProgramError("Buffer too small");
    std::copy(bytes.begin(), bytes.end(), out);
    size = bytes.size();
  });
  return size;
}

// Loads patch bytes into the controls (byHand for a drawn or moved patch);
// a patch that cannot be shown changes nothing.
int vortsg_page_load(const unsigned char* bytes, size_t size, int byHand) {
  return guarded([&] { load(patchOf({bytes, size}), byHand != 0); });
}

// The patch as `vortsg-render --emit-c NAME` prints it; "" for a name that
// is no C identifier.
const char* vortsg_page_c_array(const unsigned char* bytes, size_t size, const char* name) {
  text.clear();
  guarded([&] {
    if (name && isCIdentifier(name)) text = cArrayOf(name, patchOf({bytes, size}));
  });
  return text.c_str();
}

// The figures of a WAV image: length, peak, clipping, loudness, the
// longest clipped runs.
const char* vortsg_page_figures(const unsigned char* wav, size_t size) {
  const std::size_t header = std::min<std::size_t>(size, kHeaderBytes);
  const WaveFigures f = measureWave(samplesOfBytes({wav + header, size - header}));
  text = "{\"samples\":" + std::to_string(f.samples) + ",\"seconds\":" + number(f.seconds) +
         ",\"peakDbfs\":" + number(f.peakDbfs) + ",\"rmsDbfs\":" + number(f.rmsDbfs) +
         ",\"clippedSamples\":" + std::to_string(f.clippedSamples) +
         ",\"clippedRunCount\":" + std::to_string(f.clippedRunCount) + ",\"longestClippedRuns\":" +
         list(f.longestClippedRuns,
              [](const ClippedRun& r) {
                return "[" + std::to_string(r.first) + "," + std::to_string(r.length) + "]";
              }) +
         "}";
  return text.c_str();
}

}  // extern "C"
