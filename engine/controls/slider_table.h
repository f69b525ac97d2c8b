#pragma once
// The main window's sliders, one row each: what the slider edits, its
// maximum, how its position becomes a value and how a loaded value becomes
// its position again. The window's layout, its slider handlers, the refresh
// after a load and the check that refuses a record the window cannot show
// all read these rows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controls/slider_arithmetic.h"
#include "patch/records.h"

namespace vortsg {

// What a slider edits, and the value a position stands for (Max is the
// slider's maximum).
enum class SliderEdits : std::uint8_t {
  FilterCoarse,      // fVal0..fVal3 of the working record: Position / Max
  FilterFine,        // FineOffsets[0..3]: Position / Max / 100
  LoopEnvelopeFall,  // fVal4: (Position / Max) * 3
  Volume,            // fVal5: (3 * Position) / Max
  EchoFeedback,      // fVal6: Position / Max
  NoteHoldPos,       // the MELKO note envelope: Position itself
  NoteReleasePos,
};

struct SliderRow {
  SliderEdits edits;
  int filter;  // which of fVal0..fVal3 a filter slider edits; 0 for the others
  int max;
};

namespace sliders {
inline constexpr SliderRow kStartFilterFreq{SliderEdits::FilterCoarse, 0, 100};
inline constexpr SliderRow kStartFilterFreqFine{SliderEdits::FilterFine, 0, 1000};
inline constexpr SliderRow kFilterFreqBase{SliderEdits::FilterCoarse, 1, 100};
inline constexpr SliderRow kFilterFreqBaseFine{SliderEdits::FilterFine, 1, 1000};
inline constexpr SliderRow kFilterFreqFall{SliderEdits::FilterCoarse, 2, 100};
inline constexpr SliderRow kFilterFreqFallFine{SliderEdits::FilterFine, 2, 1000};
inline constexpr SliderRow kResonance{SliderEdits::FilterCoarse, 3, 100};
inline constexpr SliderRow kResonanceFine{SliderEdits::FilterFine, 3, 1000};
inline constexpr SliderRow kLoopEnvelopeFall{SliderEdits::LoopEnvelopeFall, 0, 3000};
inline constexpr SliderRow kVolume{SliderEdits::Volume, 0, 3000};
inline constexpr SliderRow kEchoFeedback{SliderEdits::EchoFeedback, 0, 1000};
inline constexpr SliderRow kNoteHold{SliderEdits::NoteHoldPos, 0, 2500};
inline constexpr SliderRow kNoteRelease{SliderEdits::NoteReleasePos, 0, 2500};
}  // namespace sliders

// Every slider, in the order a load sets them: the note envelope first, then
// each filter value's fine slider before its coarse partner, then the rest.
inline constexpr std::array<const SliderRow*, 13> kSlidersInLoadOrder = {
    &sliders::kNoteHold,           &sliders::kNoteRelease,        &sliders::kStartFilterFreqFine,
    &sliders::kStartFilterFreq,    &sliders::kFilterFreqBaseFine, &sliders::kFilterFreqBase,
    &sliders::kFilterFreqFallFine, &sliders::kFilterFreqFall,     &sliders::kResonanceFine,
    &sliders::kResonance,          &sliders::kLoopEnvelopeFall,   &sliders::kVolume,
    &sliders::kEchoFeedback};

// The values the sliders edit, wherever their owner keeps them.
struct SliderValues {
  TVORTStruct& record;
  std::array<double, 4>& fineOffsets;
  EnvelopePositions& envelope;
};

// A slider moved to a position: writes the value the position stands for.
void storeSliderPosition(const SliderRow& row, int position, const SliderValues& values);

// The text of the slider's value label. Both sliders of a filter value show
// coarse + fine.
std::string sliderLabel(const SliderRow& row, const SliderValues& values,
                        std::string_view separator = ".");

// The slider of a filter value that edits its coarse or its fine part.
const SliderRow& filterSlider(int filter, SliderEdits edits);

// The value a one-slider row edits (fVal4, fVal5, fVal6 or an envelope
// position).
double editedValue(const SliderRow& row, const SliderValues& values);

// The arithmetic (the first of kSliderArithmetics) in which the handler of a
// one-slider row, at `position`, makes a value Save writes as `loaded`.
std::optional<NumericMode> arithmeticMaking(const SliderRow& row, int position, double loaded,
                                            RecordValues from);

// A slider set by Load to the loaded values, whatever mode is in force. The
// slider goes to the positions that made its value in either arithmetic
// (kSliderArithmetics), and otherwise where Load's split and rounding in the
// start-up mode put it. If that moves it from `shown`, its handler runs, in
// the arithmetic that made the value (else the start-up mode's), so the value
// stays what Save writes as the loaded one; a slider that stays leaves the
// value as loaded. A fine filter slider takes the fine part of its filter
// value into FineOffsets; its coarse partner, loaded after it, leaves the
// rest in the record. Returns the new position, within the slider's range.
// Throws the FloatError of a value beyond the integers (see load_values.h).
int loadSlider(const SliderRow& row, int shown, const SliderValues& values, RecordValues from);

}  // namespace vortsg
