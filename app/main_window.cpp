/*
 * TForm1 is the main window. Its constructor builds a fixed-size layout, then wires each slider,
 * edit field, drop-down, check box and the mode group to a handler. Each handler writes one field
 * of state_, and sliders also refresh the label beside them. Handlers run inside runHandler, which
 * turns a ProgramError or std::bad_alloc into an error box through errorReporter. Z and X, typed
 * in the window or in a routed control, emit generateRequested and stopRequested.
 */
#include "main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <new>

#include "controls/control_values.h"
#include "controls.h"
#include "debug_window.h"
#include "controls/error_text.h"
#include "text/int_text.h"
#include "key_routing.h"
#include "numeric_mode.h"
#include "radio_group.h"
#include "patch/record_dump.h"

namespace vortsg {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, fixedDialogFlags()) {
  // reportError passes every message through this function, so replacing it changes how all
  // handler errors are shown; it is set before any setup step runs.
  errorReporter = [this](const QString& message) {
    QMessageBox::critical(this, QStringLiteral("Error"), message);
  };
  setWindowTitle(QStringLiteral("VORT/MELKO Sound Genertor"));
  setFont(programFont());
  setFixedSize(510, 343);
  move(48, 65);
  // createControls must run before the steps after it, which use the control pointers it sets;
  // FormCreate runs last, once every handler is connected.
  createControls();
  setTabOrder();
  connectHandlers();
  routeKeys();
  setUpPatchFiles();
  setUpGenerate();
  FormCreate();
}

void TForm1::setDebugWindow(TForm2* debugWindow) { debug_ = debugWindow; }

QString TForm1::statusText() const { return statusPanel_->text(); }

void TForm1::setStatusText(const QString& text) { statusPanel_->setText(text); }

void TForm1::runHandler(const std::function<void()>& handler) {
  // Only ProgramError and std::bad_alloc are caught; any other exception propagates without an
  // error box.
  try {
    handler();
  } catch (const ProgramError& e) {
    reportError(e.what());
  } catch (const std::bad_alloc&) {
    reportError("Out of memory");
  }
}

void TForm1::reportError(const std::string& message) { errorReporter(text(errorBoxText(message))); }

void TForm1::connectHandlers() {
  const auto onSlider = [this](QScrollBar* slider, void (TForm1::*handler)(QObject*)) {
    connectHandler(slider, &QScrollBar::valueChanged, handler);
  };
  onSlider(ScrollBar1, &TForm1::ScrollBar1Change);
  onSlider(ScrollBar2, &TForm1::ScrollBar2Change);
  onSlider(ScrollBar3, &TForm1::ScrollBar3Change);
  onSlider(ScrollBar4, &TForm1::ScrollBar4Change);
  onSlider(ScrollBar26, &TForm1::ScrollBar26Change);
  onSlider(ScrollBar27, &TForm1::ScrollBar27Change);
  onSlider(ScrollBar28, &TForm1::ScrollBar28Change);
  onSlider(ScrollBar29, &TForm1::ScrollBar29Change);
  onSlider(ScrollBar5, &TForm1::ScrollBar5Change);
  onSlider(ScrollBar6, &TForm1::ScrollBar6Change);
  onSlider(ScrollBar7, &TForm1::ScrollBar7Change);
  onSlider(ScrollBar24, &TForm1::ScrollBar24Change);
  onSlider(ScrollBar25, &TForm1::ScrollBar25Change);

  // Only the user's pick or edit runs the drop-down's handler; the program
  // selecting an item does not.
  const auto comboChange = [this] { runHandler([this] { ComboBox1Change(ComboBox1); }); };
  // activated fires only on a user's choice and textEdited only on typing. Unlike
  // currentIndexChanged or textChanged, neither fires when the program sets the value.
  connect(ComboBox1, &QComboBox::activated, this, comboChange);
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, comboChange);

  // textChanged also fires on text the program sets, so filling these fields updates state_ too.
  connectHandler(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
  connectHandler(Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
  connectHandler(Edit3, &QLineEdit::textChanged, &TForm1::Edit3Change);
  connectHandler(CheckBox11, &QCheckBox::toggled, &TForm1::CheckBox11Click);
  connectHandler(Mode, &RadioGroup::itemIndexChanged, &TForm1::ModeClick);
  connectHandler(Button6, &QPushButton::clicked, &TForm1::Button6Click);
}

void TForm1::routeKeys() {
  keyRouter_ =
      new KeyRouter([this](QObject* sender, QChar& key) { FormKeyPress(sender, key); }, this);
  for (QWidget* control : std::initializer_list<QWidget*>{
           ScrollBar1,  ScrollBar2,  ScrollBar3,  ScrollBar4,  ScrollBar5,  ScrollBar6,
           ScrollBar7,  ScrollBar24, ScrollBar25, ScrollBar26, ScrollBar27, ScrollBar28,
           ScrollBar29, ComboBox1,   Button1,     Button2,     Button3,     Button4,
           Button5,     Button6,     CheckBox11})
    keyRouter_->route(control);
}

// A child's key that the child ignores travels on to the window; only keys
// typed while the window itself has the focus are the window's own.
void TForm1::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus == this) {
    if (auto key = typedCharacter(*event)) FormKeyPress(this, *key);
  }
  QWidget::keyPressEvent(event);
}

void TForm1::FormKeyPress(QObject*, QChar& key) {
  if (key == u'Z' || key == u'z') emit generateRequested();
  if (key == u'X' || key == u'x') emit stopRequested();
}

void TForm1::coarseFilterChanged(int index, QScrollBar* slider) {
  // The slider position is scaled against its maximum into the coarse value of this filter in the
  // working record. The fine offset is kept apart in FineOffsets, and the two meet only in the
  // label.
  setFilterValue(state_.working, index,
                       coarseFilterValue(slider->value(), slider->maximum()));
  showFilterLabel(index);
}

void TForm1::fineFilterChanged(int index, QScrollBar* slider) {
  state_.FineOffsets[index] = fineFilterOffset(slider->value(), slider->maximum());
  showFilterLabel(index);
}

void TForm1::showFilterLabel(int index) {
  // index must be 0 to 3, matching the four coarse and four fine filter sliders.
  QLabel* const labels[] = {Label2, Label3, Label4, Label5};
  setLabelText(labels[index], text(filterLabel(filterValue(state_.working, index),
                                               state_.FineOffsets[index])));
}

void TForm1::ScrollBar1Change(QObject*) { coarseFilterChanged(0, ScrollBar1); }
void TForm1::ScrollBar2Change(QObject*) { coarseFilterChanged(1, ScrollBar2); }
void TForm1::ScrollBar3Change(QObject*) { coarseFilterChanged(2, ScrollBar3); }
void TForm1::ScrollBar4Change(QObject*) { coarseFilterChanged(3, ScrollBar4); }
void TForm1::ScrollBar26Change(QObject*) { fineFilterChanged(0, ScrollBar26); }
void TForm1::ScrollBar27Change(QObject*) { fineFilterChanged(1, ScrollBar27); }
void TForm1::ScrollBar28Change(QObject*) { fineFilterChanged(2, ScrollBar28); }
void TForm1::ScrollBar29Change(QObject*) { fineFilterChanged(3, ScrollBar29); }

void TForm1::ScrollBar5Change(QObject*) {
  state_.working.fVal4 = loopEnvelopeFall(ScrollBar5->value(), ScrollBar5->maximum());
  setLabelText(Label6, text(valueLabel(state_.working.fVal4)));
}

void TForm1::ScrollBar6Change(QObject*) {
  state_.working.fVal5 = volumeValue(ScrollBar6->value(), ScrollBar6->maximum());
  setLabelText(Label7, text(valueLabel(state_.working.fVal5)));
}

void TForm1::ScrollBar7Change(QObject*) {
  state_.working.fVal6 = echoFeedback(ScrollBar7->value(), ScrollBar7->maximum());
  setLabelText(Label8, text(valueLabel(state_.working.fVal6)));
}

void TForm1::ScrollBar24Change(QObject*) {
  // The cast keeps only the low 16 bits, so the slider's range must stay within 0 to 65535 for the
  // field and the label to agree.
  state_.envelope.noteHoldPos = static_cast<std::uint16_t>(ScrollBar24->value());
  setLabelText(Label31, text(hexLabel(static_cast<std::uint32_t>(ScrollBar24->value()))));
}

void TForm1::ScrollBar25Change(QObject*) {
  state_.envelope.noteReleasePos = static_cast<std::uint16_t>(ScrollBar25->value());
  setLabelText(Label32, text(hexLabel(static_cast<std::uint32_t>(ScrollBar25->value()))));
}

// The selected item is the one whose text the field shows; a text the user
// typed that names no item selects none.
void TForm1::ComboBox1Change(QObject*) {
  // findText gives -1 when the text names no item, and waveTypeValue receives that -1.
  state_.working.cVal0 = waveTypeValue(ComboBox1->findText(ComboBox1->currentText()));
}

std::uint8_t TForm1::editByte(const QLineEdit* edit) const {
  // The value is cut to 8 bits, so typing 300 stores 44 and -1 stores 255.
  return static_cast<std::uint8_t>(StrToInt(edit->text().toStdString()));
}

void TForm1::Edit1Change(QObject*) { state_.working.cVal1 = editByte(Edit1); }
void TForm1::Edit2Change(QObject*) { state_.working.cVal2 = editByte(Edit2); }
void TForm1::Edit3Change(QObject*) { state_.melko.strange2 = editByte(Edit3); }

void TForm1::CheckBox11Click(QObject*) { state_.melko.flanger = CheckBox11->isChecked() ? 1 : 0; }

void TForm1::ModeClick(QObject*) {
  state_.CurrentMode = Mode->itemIndex();
  // Only index 1 enables the controls melkoOnlyControls returns; every other index disables them.
  const bool melko = state_.CurrentMode == 1;
  for (QWidget* control : melkoOnlyControls()) control->setEnabled(melko);
}

void TForm1::Button6Click(QObject*) {
  // debugShown_ is a 0/1 flag that the button text mirrors. debug_ must already be set through
  // setDebugWindow, since both branches dereference it.
  if (debugShown_ != 0) {
    debug_->hide();
    Button6->setText(QStringLiteral("Show Debug"));
    debugShown_ = 0;
  } else {
    debug_->show();
    Button6->setText(QStringLiteral("Hide Debug"));
    debugShown_ = 1;
  }
  // The log is cleared on hiding as well as on showing.
  debug_->clearLog();
}

void TForm1::DumpVORTStruct() {
  // Each dump appends its record as text to the debug window: the working record here, and
  // state_.melko below.
  debug_->AppendDebugText(text(vortsg::DumpVORTStruct(state_.working)));
}

void TForm1::DumpMELKOStruct() {
  debug_->AppendDebugText(text(vortsg::DumpMELKOStruct(state_.melko)));
}

}  // namespace vortsg
