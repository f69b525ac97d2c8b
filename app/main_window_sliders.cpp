// The sliders: each one's handler, and their refresh after a load. What a
// position stands for comes from the slider's row (controls/slider_table.h).
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "decimal_separator.h"
#include "fitted_text.h"
#include "main_window.h"

namespace vortsg {
namespace {

// Sets a slider the way the window toolkit does: clamped to its range, the
// change handler running only when the position changes.
void setPosition(QScrollBar* slider, std::int64_t position) {
  slider->setValue(static_cast<int>(std::clamp<std::int64_t>(position, 0, slider->maximum())));
}

}  // namespace

void TForm1::ScrollBar1Change(QObject*) { sliderMoved(ScrollBar1); }
void TForm1::ScrollBar2Change(QObject*) { sliderMoved(ScrollBar2); }
void TForm1::ScrollBar3Change(QObject*) { sliderMoved(ScrollBar3); }
void TForm1::ScrollBar4Change(QObject*) { sliderMoved(ScrollBar4); }
void TForm1::ScrollBar26Change(QObject*) { sliderMoved(ScrollBar26); }
void TForm1::ScrollBar27Change(QObject*) { sliderMoved(ScrollBar27); }
void TForm1::ScrollBar28Change(QObject*) { sliderMoved(ScrollBar28); }
void TForm1::ScrollBar29Change(QObject*) { sliderMoved(ScrollBar29); }
void TForm1::ScrollBar5Change(QObject*) { sliderMoved(ScrollBar5); }
void TForm1::ScrollBar6Change(QObject*) { sliderMoved(ScrollBar6); }
void TForm1::ScrollBar7Change(QObject*) { sliderMoved(ScrollBar7); }
void TForm1::ScrollBar24Change(QObject*) { sliderMoved(ScrollBar24); }
void TForm1::ScrollBar25Change(QObject*) { sliderMoved(ScrollBar25); }

SliderValues TForm1::sliderValues() {
  return {state_.working, state_.FineOffsets, state_.envelope};
}

const TForm1::SliderControl& TForm1::sliderControl(const QScrollBar* slider) const {
  return *std::ranges::find(sliders_, slider, &SliderControl::slider);
}

const TForm1::SliderControl& TForm1::sliderControl(const SliderRow* row) const {
  return *std::ranges::find(sliders_, row, &SliderControl::row);
}

void TForm1::sliderMoved(const QScrollBar* slider) {
  const SliderControl& c = sliderControl(slider);
  storeSliderPosition(*c.row, c.slider->value(), sliderValues());
  showSliderValue(c);
}

void TForm1::showSliderValue(const SliderControl& c) {
  setValueLabelText(
      c.label, QString::fromStdString(sliderLabel(*c.row, sliderValues(), decimalSeparator())));
}

// Each position assigned runs the slider's own handler when it changes the
// position, and that handler rewrites the value from the clamped position, as
// a user's move would; then the label shows the value as it stands.
void TForm1::loadSliders(bool melkoOnly) {
  const auto melkoControls = melkoOnlyControls();
  for (const SliderRow* row : kSlidersInLoadOrder) {
    const SliderControl& c = sliderControl(row);
    const QWidget* slider = c.slider;
    const bool isMelkoOnly = std::ranges::find(melkoControls, slider) != melkoControls.end();
    if (isMelkoOnly != melkoOnly) continue;
    setPosition(c.slider, loadedSliderPosition(*row, sliderValues()));
    showSliderValue(c);
  }
}

}  // namespace vortsg
