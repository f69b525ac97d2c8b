/*
 * Builds each kind of control with its object name and fixed geometry through named(), adding the
 * settings each kind needs. Sliders are the Slider class returned as QScrollBar, 0 to max in steps
 * of one. Buttons press on Enter. Labels size themselves to their text while keeping their
 * top-left corner.
 */
#include "widgets/controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "widgets/slider.h"

namespace vortsg {

QFont programFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  // A pixel size rather than a point size, so the text keeps its size against the fixed pixel
  // geometry on any screen resolution.
  font.setPixelSize(11);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

Qt::WindowFlags fixedDialogFlags() {
  // CustomizeWindowHint drops the default title-bar buttons, so only the listed hints apply:
  // title, system menu and close, with no minimize or maximize.
  return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
  return named(new QGroupBox(caption, parent), name, geometry);
}

QLabel* makeLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& text) {
  auto* label = new QLabel(parent);
  // Not named(): a label's size comes from its text, so only its position is set here.
  label->setObjectName(QString::fromLatin1(name));
  label->move(topLeft);
  setLabelText(label, text);
  return label;
}

void setLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  // Resizes on every text change, so a longer caption grows the label from its fixed top-left
  // corner.
  label->adjustSize();
}

QScrollBar* makeSlider(QWidget* parent, const char* name, QRect geometry, int max) {
  auto* slider = named(new Slider(parent), name, geometry);
  slider->setRange(0, max);
  slider->setSingleStep(1);
  // A page step of one makes a trough click move exactly as an arrow does.
  slider->setPageStep(1);
  // Sliders take the focus like any other control, so they can route keys.
  slider->setFocusPolicy(Qt::StrongFocus);
  return slider;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, QRect geometry, const QString& text) {
  return named(new QLineEdit(text, parent), name, geometry);
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
  auto* button = named(new QPushButton(caption, parent), name, geometry);
  // Enter presses the focused button, as Space does.
  button->setAutoDefault(true);
  return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
  return named(new QCheckBox(caption, parent), name, geometry);
}

}  // namespace vortsg
