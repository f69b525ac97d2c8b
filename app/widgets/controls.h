#pragma once
// Creation of the window's controls at fixed pixel positions, the way the
// control table places them.
#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace vortsg {

// A sans-serif face close to the 8-point dialog font: 11-pixel characters
// on 13-pixel lines, semi-condensed so that every caption fits the widths the
// layout was drawn for (the condensed face where installed, else the plain
// face narrowed).
QFont programFont();

// A top-level window with a fixed dialog border: caption and close box only.
Qt::WindowFlags fixedDialogFlags();

// Gives a new control its name and place.
template <typename Control>
Control* named(Control* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption);
// Labels keep their left and top and size themselves to their text.
QLabel* makeLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& text);
void setLabelText(QLabel* label, const QString& text);
// Horizontal, 0..max, starting at 0, one step per arrow or trough click.
QScrollBar* makeSlider(QWidget* parent, const char* name, QRect geometry, int max);
QLineEdit* makeEdit(QWidget* parent, const char* name, QRect geometry, const QString& text);
QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, QRect geometry, const QString& caption);

}  // namespace vortsg
