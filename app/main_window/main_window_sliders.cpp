// The sliders: each one's handler runs the model's (controls/model_edits.h)
// and shows the labels it wrote.
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "controls/model_edits.h"
#include "main_window/main_window.h"
#include "widgets/decimal_separator.h"
#include "widgets/fitted_text.h"

namespace vortsg {

const TForm1::SliderControl& TForm1::sliderControl(const QScrollBar* slider) const {
  return *std::ranges::find(sliders_, slider, &SliderControl::slider);
}

void TForm1::sliderMoved(QObject* sender) {
  const auto c = std::ranges::find(sliders_, sender, &SliderControl::slider);
  const auto i = static_cast<std::size_t>(c - sliders_.begin());
  moveSlider(model_, i, c->slider->value(), decimalSeparator());
  showSliderValue(i);
}

// A filter value's two sliders share one label.
void TForm1::showSliderValue(std::size_t slider) {
  setValueLabelText(sliders_[slider].label, QString::fromStdU16String(model_.sliderLabels[slider]));
}

}  // namespace vortsg
