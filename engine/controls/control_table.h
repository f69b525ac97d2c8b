#pragma once
// The main window's controls that edit the sound, one row each: the name the
// control is known by (its object name, which the key routing, accessibility
// tools and tests see), the name a change of it has on the Edit menu, and for
// a slider its caption and the row of arithmetic behind it. The window connects each
// control's changes and names its undo steps from these rows.
#include <array>
#include <string_view>

#include "controls/slider_table.h"

namespace vortsg {

enum class ControlKind { Slider, Edit, WaveChoice, FlangerBox, ModeChoice, NoteGrid };

struct ControlRow {
  std::string_view name;
  std::string_view undoName;  // "Undo volume"
  std::string_view caption;   // the text beside a slider; empty where it has none
  ControlKind kind;
  const SliderRow* slider;  // the slider's arithmetic; nullptr for other kinds
};

// In the window's slider order first (the order of ControlModel's slider
// positions and labels), then the other controls.
inline constexpr std::array<ControlRow, 20> kControls = {{
    {"ScrollBar1", "start filter freq", "start filter freq", ControlKind::Slider,
     &sliders::kStartFilterFreq},
    {"ScrollBar26", "start filter freq (fine)", "", ControlKind::Slider,
     &sliders::kStartFilterFreqFine},
    {"ScrollBar2", "filter freq base", "filter freq base", ControlKind::Slider,
     &sliders::kFilterFreqBase},
    {"ScrollBar27", "filter freq base (fine)", "", ControlKind::Slider,
     &sliders::kFilterFreqBaseFine},
    {"ScrollBar3", "filter freq fall", "filter freq fall", ControlKind::Slider,
     &sliders::kFilterFreqFall},
    {"ScrollBar28", "filter freq fall (fine)", "", ControlKind::Slider,
     &sliders::kFilterFreqFallFine},
    {"ScrollBar4", "resonance", "resonance", ControlKind::Slider, &sliders::kResonance},
    {"ScrollBar29", "resonance (fine)", "", ControlKind::Slider, &sliders::kResonanceFine},
    {"ScrollBar5", "loop envelope fall", "loop envelope fall", ControlKind::Slider,
     &sliders::kLoopEnvelopeFall},
    {"ScrollBar6", "volume", "volume?", ControlKind::Slider, &sliders::kVolume},
    {"ScrollBar7", "echo feedback", "echo feedback", ControlKind::Slider, &sliders::kEchoFeedback},
    {"ScrollBar24", "note hold", "", ControlKind::Slider, &sliders::kNoteHold},
    {"ScrollBar25", "note release", "", ControlKind::Slider, &sliders::kNoteRelease},
    {"ComboBox1", "wave type", "", ControlKind::WaveChoice, nullptr},
    {"Edit1", "loop iterations", "", ControlKind::Edit, nullptr},
    {"Edit2", "strange byte", "", ControlKind::Edit, nullptr},
    {"Edit3", "MELKO strange byte", "", ControlKind::Edit, nullptr},
    {"CheckBox11", "flanger", "", ControlKind::FlangerBox, nullptr},
    {"Mode", "mode", "", ControlKind::ModeChoice, nullptr},
    {"StringGrid1", "notes", "", ControlKind::NoteGrid, nullptr},
}};

// The sliders are the first rows.
inline constexpr std::size_t kSliderCount = [] {
  std::size_t n = 0;
  while (n < kControls.size() && kControls[n].kind == ControlKind::Slider) ++n;
  return n;
}();
static_assert(kSliderCount == kSlidersInLoadOrder.size());

// The items of the wave type list, in the order of their bits in cVal0.
inline constexpr std::array<std::u16string_view, 3> kWaveItems = {u"SAW", u"SQUARE", u"NOISE"};

// The row of the control with this name, or nullptr.
const ControlRow* controlNamed(std::string_view name);

}  // namespace vortsg
