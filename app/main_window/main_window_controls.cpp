// The main window's controls, one line each: where the control sits, what it
// shows, its place in the tab order and the handler its changes run.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "main_window/main_window_layout.h"
#include "widgets/radio_group.h"

namespace vortsg {

std::array<QWidget*, 8> TForm1::melkoOnlyControls() const {
  return {noteEnvelopeCaption, noteHoldLabel,     noteReleaseLabel,     melkoStrangeByteCaption,
          noteHoldSlider,      noteReleaseSlider, melkoStrangeByteEdit, flangerBox};
}

// In creation order; the number before a handler is the control's place in
// its parent's tab order.
void TForm1::createControls() {
  Layout at(*this);
  QWidget* const area = dialogArea;
  filterGroup = at.group(area, "GroupBox1", {0, 0, 145, 257}, "Filter", 0);
  startFilterFreqLabel = at.label(filterGroup, "Label2", {8, 16}, "0");
  startFilterFreqCaption = at.label(filterGroup, "Label33", {64, 16}, "start filter freq");
  startFilterFreqSlider =
      at.slider(filterGroup, "ScrollBar1", {8, 32, 121, 16}, startFilterFreqLabel, 0);
  startFilterFreqFineSlider =
      at.slider(filterGroup, "ScrollBar26", {8, 48, 121, 16}, startFilterFreqLabel, 4);
  filterFreqBaseLabel = at.label(filterGroup, "Label3", {8, 72}, "0");
  filterFreqBaseCaption = at.label(filterGroup, "Label35", {64, 72}, "filter freq base");
  filterFreqBaseSlider =
      at.slider(filterGroup, "ScrollBar2", {8, 88, 121, 16}, filterFreqBaseLabel, 1);
  filterFreqBaseFineSlider =
      at.slider(filterGroup, "ScrollBar27", {8, 104, 121, 16}, filterFreqBaseLabel, 5);
  filterFreqFallLabel = at.label(filterGroup, "Label4", {8, 128}, "0");
  filterFreqFallCaption = at.label(filterGroup, "Label36", {72, 128}, "filter freq fall");
  filterFreqFallSlider =
      at.slider(filterGroup, "ScrollBar3", {8, 144, 121, 16}, filterFreqFallLabel, 2);
  filterFreqFallFineSlider =
      at.slider(filterGroup, "ScrollBar28", {8, 160, 121, 16}, filterFreqFallLabel, 6);
  resonanceLabel = at.label(filterGroup, "Label5", {8, 184}, "0");
  resonanceCaption = at.label(filterGroup, "Label37", {80, 184}, "resonance");
  resonanceSlider = at.slider(filterGroup, "ScrollBar4", {8, 200, 121, 16}, resonanceLabel, 3);
  resonanceFineSlider = at.slider(filterGroup, "ScrollBar29", {8, 216, 121, 16}, resonanceLabel, 7);

  miscGroup = at.group(area, "GroupBox2", {280, 0, 145, 145}, "Misc", 1);
  loopEnvelopeFallLabel = at.label(miscGroup, "Label6", {8, 16}, "0");
  loopEnvelopeFallCaption = at.label(miscGroup, "Label28", {48, 16}, "loop envelope fall");
  loopEnvelopeFallSlider =
      at.slider(miscGroup, "ScrollBar5", {8, 32, 121, 16}, loopEnvelopeFallLabel, 0);
  volumeLabel = at.label(miscGroup, "Label7", {8, 56}, "0");
  volumeCaption = at.label(miscGroup, "Label29", {88, 56}, "volume?");
  volumeSlider = at.slider(miscGroup, "ScrollBar6", {8, 72, 121, 16}, volumeLabel, 1);
  echoFeedbackLabel = at.label(miscGroup, "Label8", {8, 96}, "0");
  echoFeedbackCaption = at.label(miscGroup, "Label27", {56, 96}, "echo feedback");
  echoFeedbackSlider = at.slider(miscGroup, "ScrollBar7", {8, 112, 121, 16}, echoFeedbackLabel, 2);

  waveTypeCaption = at.label(area, "Label1", {280, 144}, "wave type:");
  waveTypeList = at.dropDown(area, "ComboBox1", {280, 160, 145, 21}, {"SAW", "SQUARE", "NOISE"}, 2,
                             &TForm1::waveTypeChanged);
  noteEnvelopeCaption = at.label(area, "Label30", {280, 192}, "MELKO note envelope control");
  noteHoldLabel = at.label(area, "Label31", {280, 208}, "0");
  noteHoldSlider = at.slider(area, "ScrollBar24", {312, 208, 113, 16}, noteHoldLabel, 10);
  noteReleaseLabel = at.label(area, "Label32", {280, 232}, "0");
  noteReleaseSlider = at.slider(area, "ScrollBar25", {312, 232, 113, 16}, noteReleaseLabel, 11);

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
                            kVortMode, 9, &TForm1::modeClicked);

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
