#pragma once
// What each control's handler does to the control model, in the window's
// own terms: the control shows a new value, and the parameter it edits
// follows. A control set to the value it shows changes nothing, as its
// handler does not run; only a pick in the wave list and a click on a step
// box act whatever they show. Quotients and sums follow the NumericMode in force, as the
// window's handlers do. Value labels are written with the given decimal
// separator.
#include <cstddef>
#include <string>
#include <string_view>

#include "controls/control_model.h"
#include "controls/slider_table.h"

namespace vortsg {

// The row of the slider at this index of the model's slider positions.
const SliderRow& sliderRowAt(std::size_t slider);

// A slider moved to a position (kept within its range): the value it
// edits, then its label and, for a filter value, its partner's label.
void moveSlider(ControlModel& model, std::size_t slider, int position,
                std::string_view separator = ".");

// Edit field 0, 1 or 2 (Edit1..Edit3) shows a text. Throws ProgramError
// for a text that is not an integer; the field shows the text all the same.
void setEditText(ControlModel& model, std::size_t edit, std::u16string text);

// The wave list selects an item (or none, -1) and shows a text; the wave
// type is that of the item the text names, if any.
void setWaveChoice(ControlModel& model, int index, std::u16string text);

void setFlanger(ControlModel& model, bool checked);

// Step box 2i is the A box of step i, 2i + 1 its P box. Each change of the
// box toggles the step's flag, whatever the box shows, except while Loading.
void setStepBox(ControlModel& model, std::size_t box, bool checked);

// A key typed into the note grid's cell; rows beyond the 16 steps and keys
// beyond ASCII change nothing.
void typeGridKey(ControlModel& model, int row, int column, char16_t key);

// The Mode choice.
void setMode(ControlModel& model, PatchKind mode);

// A note grid cell: the note's name (column 0) or its value (column 1).
std::u16string gridCellText(const ControlModel& model, int row, int column);

// The values the model's sliders edit.
SliderValues sliderValuesOf(ProgramState& parameters);

// The label of every slider that shows this row's value, as it stands.
void showSliderValue(ControlModel& model, const SliderRow& row, std::string_view separator);

}  // namespace vortsg
