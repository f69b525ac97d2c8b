// The main window's controls, one line each: where the control sits, what it
// shows, its place in the tab order and the handler its changes run.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <iterator>
#include <string>

#include "controls/control_table.h"
#include "main_window/main_window_layout.h"
#include "widgets/radio_group.h"

namespace vortsg {

std::array<QWidget*, 8> TForm1::melkoOnlyControls() const {
  return {noteEnvelopeCaption, noteHoldLabel,     noteReleaseLabel,     melkoStrangeByteCaption,
          noteHoldSlider,      noteReleaseSlider, melkoStrangeByteEdit, flangerBox};
}

namespace {

// Where a slider sits: its box, place and tab stop, and the value label and
// caption made just before it. A slider without a label of its own shows its
// value in the one before it (a filter value's fine slider); one without a
// caption has none beside it. The caption's text is the control table's. The
// members name the widgets the menu and tests reach by name (nullptr: none).
struct SliderPlace {
  enum class Box { Filter, Misc, Area };
  struct Text {
    const char* name;  // nullptr: no such label
    QPoint topLeft;
  };
  const char* name;
  Box box;
  QRect geometry;
  int tab;
  Text label;
  Text caption;
  QScrollBar* TForm1::*slider;
  QLabel* TForm1::*valueLabel;
};

using Box = SliderPlace::Box;
using F = TForm1;
constexpr SliderPlace::Text kNone{nullptr, {}};

// In the control table's slider order, which is also their creation order.
// clang-format off
const SliderPlace kSliderPlaces[] = {
  {"ScrollBar1",  Box::Filter, {8, 32, 121, 16},   0,  {"Label2", {8, 16}},    {"Label33", {64, 16}},
   &F::startFilterFreqSlider, &F::startFilterFreqLabel},
  {"ScrollBar26", Box::Filter, {8, 48, 121, 16},   4,  kNone,                  kNone,
   &F::startFilterFreqFineSlider, nullptr},
  {"ScrollBar2",  Box::Filter, {8, 88, 121, 16},   1,  {"Label3", {8, 72}},    {"Label35", {64, 72}},
   &F::filterFreqBaseSlider, &F::filterFreqBaseLabel},
  {"ScrollBar27", Box::Filter, {8, 104, 121, 16},  5,  kNone,                  kNone,
   &F::filterFreqBaseFineSlider, nullptr},
  {"ScrollBar3",  Box::Filter, {8, 144, 121, 16},  2,  {"Label4", {8, 128}},   {"Label36", {72, 128}},
   &F::filterFreqFallSlider, &F::filterFreqFallLabel},
  {"ScrollBar28", Box::Filter, {8, 160, 121, 16},  6,  kNone,                  kNone,
   &F::filterFreqFallFineSlider, nullptr},
  {"ScrollBar4",  Box::Filter, {8, 200, 121, 16},  3,  {"Label5", {8, 184}},   {"Label37", {80, 184}},
   &F::resonanceSlider, &F::resonanceLabel},
  {"ScrollBar29", Box::Filter, {8, 216, 121, 16},  7,  kNone,                  kNone,
   &F::resonanceFineSlider, nullptr},
  {"ScrollBar5",  Box::Misc,   {8, 32, 121, 16},   0,  {"Label6", {8, 16}},    {"Label28", {48, 16}},
   &F::loopEnvelopeFallSlider, &F::loopEnvelopeFallLabel},
  {"ScrollBar6",  Box::Misc,   {8, 72, 121, 16},   1,  {"Label7", {8, 56}},    {"Label29", {88, 56}},
   &F::volumeSlider, &F::volumeLabel},
  {"ScrollBar7",  Box::Misc,   {8, 112, 121, 16},  2,  {"Label8", {8, 96}},    {"Label27", {56, 96}},
   &F::echoFeedbackSlider, &F::echoFeedbackLabel},
  {"ScrollBar24", Box::Area,   {312, 208, 113, 16}, 10, {"Label31", {280, 208}}, kNone,
   &F::noteHoldSlider, &F::noteHoldLabel},
  {"ScrollBar25", Box::Area,   {312, 232, 113, 16}, 11, {"Label32", {280, 232}}, kNone,
   &F::noteReleaseSlider, &F::noteReleaseLabel},
};
// clang-format on
static_assert(std::size(kSliderPlaces) == kSliderCount);

}  // namespace

// In creation order (per parent); the number before a handler is the
// control's place in its parent's tab order.
void TForm1::createControls() {
  Layout at(*this);
  QWidget* const area = dialogArea;
  filterGroup = at.group(area, "GroupBox1", {0, 0, 145, 257}, "Filter", 0);
  miscGroup = at.group(area, "GroupBox2", {280, 0, 145, 145}, "Misc", 1);
  waveTypeCaption = at.label(area, "Label1", {280, 144}, "wave type:");
  waveTypeList = at.dropDown(area, "ComboBox1", {280, 160, 145, 21}, {"SAW", "SQUARE", "NOISE"}, 2,
                             &TForm1::waveTypeChanged);
  noteEnvelopeCaption = at.label(area, "Label30", {280, 192}, "MELKO note envelope control");

  QLabel* label = nullptr;
  for (const SliderPlace& place : kSliderPlaces) {
    QWidget* const parent = place.box == Box::Filter ? static_cast<QWidget*>(filterGroup)
                            : place.box == Box::Misc ? static_cast<QWidget*>(miscGroup)
                                                     : area;
    if (place.label.name) label = at.label(parent, place.label.name, place.label.topLeft, "0");
    QLabel* caption = nullptr;
    if (place.caption.name) {
      const std::string captionText(controlNamed(place.name)->caption);
      caption = at.label(parent, place.caption.name, place.caption.topLeft, captionText.c_str());
    }
    QScrollBar* slider = at.slider(parent, place.name, place.geometry, label, caption, place.tab);
    if (place.slider) this->*place.slider = slider;
    if (place.valueLabel) this->*place.valueLabel = label;
  }

  loopIterationsCaption = at.label(area, "Label25", {432, 0}, "Loop Iterations:");
  loopIterationsEdit =
      at.edit(area, "Edit1", {432, 16, 73, 21}, "0", 6, &TForm1::loopIterationsChanged);
  strangeByteCaption = at.label(area, "Label26", {430, 40}, "Strange byte:");
  strangeByteEdit = at.edit(area, "Edit2", {432, 56, 73, 21}, "0", 7, &TForm1::strangeByteChanged);
  melkoStrangeByteCaption = at.label(area, "Label34", {432, 80}, "Strange byte:");
  melkoStrangeByteEdit =
      at.edit(area, "Edit3", {432, 96, 73, 21}, "0", 12, &TForm1::melkoStrangeByteChanged);
  flangerBox =
      at.checkBox(area, "CheckBox11", {432, 120, 65, 17}, "flanger?", 13, &TForm1::flangerClicked);
  generateButton =
      at.button(area, "Button1", {432, 152, 75, 25}, "Generate..", 3, &TForm1::generateClicked);
  stopButton =
      at.button(area, "Button5", {432, 176, 75, 25}, "ShutUp...", 14, &TForm1::stopClicked);
  loadButton = at.button(area, "Button2", {432, 208, 75, 25}, "Load", 4, &TForm1::loadClicked);
  saveButton = at.button(area, "Button3", {432, 232, 75, 25}, "Save", 5, &TForm1::saveClicked);
  saveWavButton =
      at.button(area, "Button4", {432, 256, 75, 25}, "Save WAV", 8, &TForm1::saveWavClicked);
  debugButton =
      at.button(area, "Button6", {432, 288, 75, 25}, "Show Debug", 17, &TForm1::debugClicked);

  modeGroup = at.radioGroup(area, "Mode", {0, 264, 145, 57}, "Mode", {"VORT mode", "MELKO mode"},
                            static_cast<int>(PatchKind::Vort), 9, &TForm1::modeClicked);

  notesGroup = at.group(area, "GroupBox3", {152, 0, 121, 321}, "Notes", 15);
  noteGrid = at.noteGrid(notesGroup, "StringGrid1", {11, 16, 70, 297}, 0);
  stepACaption = at.label(notesGroup, "Label9", {88, 288}, "A");
  stepPCaption = at.label(notesGroup, "Label10", {104, 288}, "P");

  statusBar = at.statusBar(area, "StatusBar1", {0, 324, 510, 19}, "Ready...");

  at.setTabOrder();
  // The MELKO-only controls start disabled, as in VORT mode.
  for (QWidget* w : melkoOnlyControls()) w->setEnabled(false);
}

}  // namespace vortsg
