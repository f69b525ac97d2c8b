// The page's controls as one control model, changed through the same
// operations as the desktop window's handlers: every range, value, label,
// grid text and saved byte is the window's by construction. The page's
// renders run elsewhere (a worker) and each is a fresh program, so the
// model stays in the start-up arithmetic, as the window is before its
// first MELKO render; its labels and bytes follow that mode as the model's
// own rule (the mode in force) says.
// (Emscripten's libc++ has no std::ranges algorithms yet.)
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <string>

#include "controls/control_model.h"
#include "controls/control_table.h"
#include "controls/load_values.h"
#include "controls/model_edits.h"
#include "controls/model_json.h"
#include "controls/model_load.h"
#include "controls/model_records.h"
#include "controls/slider_table.h"
#include "emit_c.h"
#include "numeric_mode.h"
#include "patch/patch_file.h"
#include "program_error.h"
#include "random/window_settings.h"
#include "sound/image_format.h"
#include "text/json_text.h"
#include "text/utf16.h"
#include "view/min_max_pyramid.h"
#include "view/wave_figures.h"

namespace vortsg {
namespace {

// The controls only MELKO mode uses.
constexpr std::string_view kMelkoOnly[] = {"ScrollBar24", "ScrollBar25", "Edit3", "CheckBox11"};

ControlModel model = startModel();
// Models kept for undo and redo, by the number the page holds: putting one
// back restores every control as it was, as the window's undo does.
std::map<int, ControlModel> kept;
int nextKept = 1;
std::string text;  // what the last call returned as text
std::string error;

bool melkoOnly(std::string_view name) {
  return std::find(std::begin(kMelkoOnly), std::end(kMelkoOnly), name) != std::end(kMelkoOnly);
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

// Load as the window makes it: a record the sliders cannot show changes
// nothing. A drawn or moved patch is put in place as a person sets each
// control, as the window's Randomize and Mutate do.
void load(const Patch& patch, bool byHand) {
  if (byHand) {
    model = placedByHand(model, patch);
    return;
  }
  const ProgramState loaded = parametersOf(model.parameters, patch);
  checkRecordFitsTheWindow(loaded.working);
  model = loadedModel(model, loaded);
}

// A change that fails leaves the controls as they were: the page keeps
// the current sound and says why.
template <typename Call>
int guarded(Call&& call) {
  const ControlModel before = model;
  try {
    call();
    error.clear();
    return 0;
  } catch (const ProgramError& e) {
    // Handling a floating-point error restores the start-up mode.
    setNumericMode(NumericMode::StartUp);
    model = before;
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
  text = jsonList(kControls, [](const ControlRow& r) {
    return "{\"name\":" + jsonString(r.name) + ",\"undoName\":" + jsonString(r.undoName) +
           ",\"kind\":" + jsonString(kinds[static_cast<int>(r.kind)]) +
           ",\"max\":" + std::to_string(r.slider ? r.slider->max : 0) +
           ",\"melkoOnly\":" + (melkoOnly(r.name) ? "true" : "false") + "}";
  });
  return text.c_str();
}

// Everything the page shows, as JSON: each control as the window shows it.
const char* vortsg_page_state(void) {
  text = modelJson(model);
  return text.c_str();
}

const char* vortsg_page_error(void) { return error.c_str(); }

// A slider moved to a position (kept within its range).
int vortsg_page_set_slider(int index, int position) {
  if (index < 0 || static_cast<std::size_t>(index) >= kSliderCount) return 1;
  return guarded([&] { moveSlider(model, static_cast<std::size_t>(index), position); });
}

// One of the other controls set to a value: the wave item (-1 none), the
// flanger box, the mode.
int vortsg_page_set_control(const char* name, int value) {
  const std::string_view n = name ? name : "";
  if (n == "ComboBox1") {
    const int item = value >= 0 && value < static_cast<int>(kWaveItems.size()) ? value : -1;
    return guarded([&] {
      setWaveChoice(model, item,
                    item < 0 ? u"" : std::u16string(kWaveItems[static_cast<std::size_t>(item)]));
    });
  }
  if (n == "CheckBox11") return guarded([&] { setFlanger(model, value != 0); });
  if (n == "Mode")
    return guarded([&] {
      setMode(model,
              value == static_cast<int>(PatchKind::Melko) ? PatchKind::Melko : PatchKind::Vort);
    });
  error = "no control " + std::string(n);
  return 1;
}

// An edit field (Edit1, Edit2, Edit3) given a text, read as the window's
// edit fields read it into their byte.
int vortsg_page_set_edit(const char* name, const char* text) {
  const std::string_view n = name ? name : "";
  if (n != "Edit1" && n != "Edit2" && n != "Edit3") {
    error = "no edit field " + std::string(n);
    return 1;
  }
  return guarded([&] {
    setEditText(model, static_cast<std::size_t>(n.back() - '1'), toUtf16(text ? text : ""));
  });
}

// A note's value typed in: the page's own way in, beside the grid's keys.
int vortsg_page_set_note(int step, int value) {
  if (step < 0 || step >= kSteps) return 1;
  model.parameters.working.notes[step] =
      static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  return 0;
}

// A key pressed in a note grid cell (column 0 the name, 1 the value).
int vortsg_page_note_key(int step, int column, int key) {
  if (step < 0 || step >= kSteps || key < 0 || key > 0xFFFF) return 1;
  return guarded([&] { typeGridKey(model, step, column, static_cast<char16_t>(key)); });
}

// A click on the A (which 0) or P (which 1) box of a step.
int vortsg_page_toggle_step(int step, int which) {
  if (step < 0 || step >= kSteps || which < 0 || which > 1) return 1;
  const auto box = static_cast<std::size_t>(2 * step + which);
  return guarded([&] { setStepBox(model, box, !model.stepBoxes[box]); });
}

// What Save writes for the controls; 0 after a failure.
size_t vortsg_page_patch(unsigned char* out, size_t capacity) {
  size_t size = 0;
  guarded([&] {
    const auto bytes = recordBytes(patchToSave(model));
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

// Keeps the model as it stands; returns its number.
int vortsg_page_keep(void) {
  kept.emplace(nextKept, model);
  return nextKept++;
}

// Puts a kept model back in place (and forgets it); 1 for an unknown number.
int vortsg_page_put_back(int number) {
  const auto at = kept.find(number);
  if (at == kept.end()) return 1;
  model = at->second;
  kept.erase(at);
  return 0;
}

void vortsg_page_forget(int number) { kept.erase(number); }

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
  text = "{\"samples\":" + std::to_string(f.samples) + ",\"seconds\":" + jsonNumber(f.seconds) +
         ",\"peakDbfs\":" + jsonNumber(f.peakDbfs) + ",\"rmsDbfs\":" + jsonNumber(f.rmsDbfs) +
         ",\"clippedSamples\":" + std::to_string(f.clippedSamples) +
         ",\"clippedRunCount\":" + std::to_string(f.clippedRunCount) + ",\"longestClippedRuns\":" +
         jsonList(f.longestClippedRuns,
                  [](const ClippedRun& r) {
                    return "[" + std::to_string(r.first) + "," + std::to_string(r.length) + "]";
                  }) +
         "}";
  return text.c_str();
}

}  // extern "C"
