#pragma once
// A horizontal slider that, once it has the focus, moves with the arrow,
// page, Home and End keys (Qt's scroll bar leaves keys to a scroll area).
#include <QScrollBar>

namespace vortsg {

class Slider : public QScrollBar {
 public:
  explicit Slider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vortsg
