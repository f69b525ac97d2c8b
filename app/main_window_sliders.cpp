// The sliders: each one's handler, and their refresh after a load. What a
// position stands for comes from the slider's row (controls/slider_table.h).
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "decimal_separator.h"
#include "fitted_text.h"
#include "main_window.h"
#include "random/window_settings.h"

namespace vortsg {

SliderValues TForm1::sliderValues() {
  return {state_.working, state_.FineOffsets, state_.envelope};
}

const TForm1::SliderControl& TForm1::sliderControl(const QScrollBar* slider) const {
  return *std::ranges::find(sliders_, slider, &SliderControl::slider);
}

const TForm1::SliderControl& TForm1::sliderControl(const SliderRow* row) const {
  return *std::ranges::find(sliders_, row, &SliderControl::row);
}

void TForm1::sliderMoved(QObject* sender) {
  const SliderControl& c = sliderControl(static_cast<const QScrollBar*>(sender));
  storeSliderPosition(*c.row, c.slider->value(), sliderValues());
  showSliderValue(c);
}

void TForm1::showSliderValue(const SliderControl& c) {
  setValueLabelText(
      c.label, QString::fromStdString(sliderLabel(*c.row, sliderValues(), decimalSeparator())));
}

// Each slider set to a new position runs its own handler, which rewrites the
// value from the position, as a user's move would; a slider already at the
// position runs nothing and the value stays as loaded. Either way the values
// are those a Load makes in a freshly started program, whatever mode the
// renders made so far left in force (see controls/slider_table.h). Then the
// label shows the value as it stands. Set by hand, every slider's handler
// runs.
void TForm1::loadSliders(ControlModel& s, bool melkoOnly, SliderSetting how) const {
  const auto melkoControls = melkoOnlyControls();
  ProgramState& p = s.parameters;
  const SliderValues values{p.working, p.FineOffsets, p.envelope};
  const RecordValues from =
      p.CurrentMode == kMelkoMode ? RecordValues::Singles : RecordValues::Doubles;
  for (const SliderRow* row : kSlidersInLoadOrder) {
    const SliderControl& c = sliderControl(row);
    const QWidget* slider = c.slider;
    const bool isMelkoOnly = std::ranges::find(melkoControls, slider) != melkoControls.end();
    if (isMelkoOnly != melkoOnly) continue;
    const auto i = static_cast<std::size_t>(&c - sliders_.data());
    s.sliderPositions[i] = how == SliderSetting::ByHand
                               ? setSliderByHand(*row, values, from)
                               : loadSlider(*row, s.sliderPositions[i], values, from);
    // A filter value's two sliders share one label.
    const std::u16string label =
        QString::fromStdString(sliderLabel(*row, values, decimalSeparator())).toStdU16String();
    for (std::size_t j = 0; j < sliders_.size(); ++j)
      if (sliders_[j].label == c.label) s.sliderLabels[j] = label;
  }
}

}  // namespace vortsg
