/*
 * Maps the arrow, page, Home and End keys onto the scroll bar's step, page and end actions: Left
 * and Up decrease, Right and Down increase. Every other key goes to QScrollBar.
 */
#include "widgets/slider.h"

#include <QKeyEvent>

namespace vortsg {

void Slider::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      triggerAction(SliderSingleStepSub);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      triggerAction(SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      triggerAction(SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      triggerAction(SliderPageStepAdd);
      break;
    case Qt::Key_Home:
      triggerAction(SliderToMinimum);
      break;
    case Qt::Key_End:
      triggerAction(SliderToMaximum);
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  // Accepting a handled key keeps it from reaching the parent.
  event->accept();
}

}  // namespace vortsg
