#pragma once
// A sound as positions of the main window's controls: what a person could
// set by hand. Drawn and mutated patches are made from positions with the
// window's own arithmetic and saved as Save saves them, so each one is a
// patch the window could have written, and Load shows it as it is.
#include <array>
#include <cstdint>
#include <string_view>

#include "controls/control_model.h"
#include "controls/note_table.h"
#include "controls/slider_table.h"
#include "patch/patch_file.h"
#include "patch/records.h"

namespace vortsg {

// Slider maxima of the window.
inline constexpr int kCoarseFilterMax = sliders::kStartFilterFreq.max;
inline constexpr int kFineFilterMax = sliders::kStartFilterFreqFine.max;
inline constexpr int kLoopFallMax = sliders::kLoopEnvelopeFall.max;
inline constexpr int kVolumeMax = sliders::kVolume.max;
inline constexpr int kEchoMax = sliders::kEchoFeedback.max;
inline constexpr int kEnvelopeMax = sliders::kNoteHold.max;

// A filter value in steps of its fine slider (0.00001): coarse position
// times 1000 plus fine position, up to both sliders at their maximum (1.01).
inline constexpr int kFilterUnitsPerOne = kCoarseFilterMax * kFineFilterMax;
inline constexpr int kFilterUnitsMax = kFilterUnitsPerOne + kFineFilterMax;

// Filter units of a value given as a fraction (for constants).
constexpr int filterUnits(double value) {
  return static_cast<int>(value * kFilterUnitsPerOne + 0.5);
}

// Filter units of the fall by which the start filter decays to 1/e in the
// given time (32 samples a millisecond).
constexpr int fallUnitsForMs(int ms) {
  const int samples = ms * 32;
  return kFilterUnitsPerOne - (kFilterUnitsPerOne + samples / 2) / samples;
}

// The note grid's table, built once; its named notes run from C-1 to D-8.
const NoteTable& gridNotes();
inline constexpr int kFirstGridNote = 12;
inline constexpr int kLastGridNote = 98;

// The four filter sliders, in record order.
enum FilterSlider { kStartFilter = 0, kFilterBase = 1, kFilterFall = 2, kResonance = 3 };

// Items of the wave-type list. "SAW" plays a sawtooth in VORT mode and a
// square in MELKO mode; "SQUARE" plays the shaped wave in both modes.
enum class WaveItem { Saw = 0, Square = 1, Noise = 2 };

// Step flag P: what a step does with the running note.
inline constexpr std::uint8_t kNewNote = 0;
inline constexpr std::uint8_t kGlide = 1;
inline constexpr std::uint8_t kHold = 2;

struct WindowSettings {
  std::array<int, 4> filter{};  // filter units, indexed by FilterSlider
  int loopFall = 0;             // ScrollBar5, 0..3000 (fVal4 = position / 1000)
  int volume = 0;               // ScrollBar6, 0..3000 (fVal5 = position / 1000)
  int echo = 0;                 // ScrollBar7, 0..1000 (fVal6 = position / 1000)
  WaveItem wave = WaveItem::Saw;
  std::uint8_t loops = 0;    // "Loop Iterations:"
  std::uint8_t strange = 0;  // the first "Strange byte:"
  std::array<std::int16_t, kSteps> notes{};
  std::array<std::uint8_t, kSteps> stepA{};
  std::array<std::uint8_t, kSteps> stepP{};
  // MELKO mode only.
  bool flanger = false;
  std::uint8_t strange2 = 0;  // the second "Strange byte:" (comb delay)
  int noteHold = 0;           // ScrollBar24, 0..2500
  int noteRelease = 0;        // ScrollBar25, 0..2500
};

// The record Save writes for these positions, computed in the start-up
// numeric mode whatever mode is in force (which is left as it was).
TVORTStruct vortRecordOf(const WindowSettings& settings);
TMELKOStruct melkoRecordOf(const WindowSettings& settings);
Patch patchOf(const WindowSettings& settings, PatchKind kind);

// Control values and positions one at a time, for moving a single value.
// A position is the nearest one to the value within the slider's range.
double filterValueAt(int units);
int filterUnitsOf(double value);
double loopFallAt(int position);
double volumeAt(int position);
double echoAt(int position);
int loopFallPositionOf(double value);
int volumePositionOf(double value);
int echoPositionOf(double value);

// Where a person sets the slider to get the value it edits: the nearest
// position (for a filter value, of its coarse and fine sliders together).
// Read before any slider's handler rewrites the value.
int settingPosition(const SliderRow& row, const TVORTStruct& record,
                    const EnvelopePositions& envelope);

// A slider set by hand to the value it edits, as a drawn or moved patch is
// put in place: at its setting position, or, for a filter value, at the
// positions near it that make the value. Its handler runs in the arithmetic
// in which the position makes the value (see controls/slider_arithmetic.h),
// else in the start-up mode's, so the window holds the patch as its seed
// draws it whatever mode is in force. Returns the position. Each filter
// value's fine slider comes before its coarse partner, as in a load.
int setSliderByHand(const SliderRow& row, const SliderValues& values, RecordValues from);

// The model with a drawn or moved patch in place: each slider set by hand
// to its value, the other controls as Load sets them, from the current
// model. Throws the FloatError of a record the window cannot show, before
// anything changes.
ControlModel placedByHand(const ControlModel& current, const Patch& patch,
                          std::string_view separator = ".");

// The position of a slider in the settings, within its range.
int positionIn(const WindowSettings& settings, const SliderRow& row);

// The model with drawn settings in place as a patch of the kind: each slider
// at its position in the settings, its handler run in the start-up mode, the
// other controls as Load sets them. The same model as placedByHand makes of
// the settings' patch, without working the positions out again. Throws as
// placedByHand does.
ControlModel placedSettings(const ControlModel& current, const WindowSettings& settings,
                            PatchKind kind, std::string_view separator = ".");

}  // namespace vortsg
