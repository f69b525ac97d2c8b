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
  return {Label30, Label31, Label32, Label34, ScrollBar24, ScrollBar25, Edit3, CheckBox11};
}

// In creation order; the number before a handler is the control's place in
// its parent's tab order.
void TForm1::createControls() {
  Layout at(*this);
  QWidget* const area = DialogArea;
  GroupBox1 = at.group(area, "GroupBox1", {0, 0, 145, 257}, "Filter", 0);
  Label2 = at.label(GroupBox1, "Label2", {8, 16}, "0");
  Label33 = at.label(GroupBox1, "Label33", {64, 16}, "start filter freq");
  ScrollBar1 = at.slider(GroupBox1, "ScrollBar1", {8, 32, 121, 16}, Label2, 0);
  ScrollBar26 = at.slider(GroupBox1, "ScrollBar26", {8, 48, 121, 16}, Label2, 4);
  Label3 = at.label(GroupBox1, "Label3", {8, 72}, "0");
  Label35 = at.label(GroupBox1, "Label35", {64, 72}, "filter freq base");
  ScrollBar2 = at.slider(GroupBox1, "ScrollBar2", {8, 88, 121, 16}, Label3, 1);
  ScrollBar27 = at.slider(GroupBox1, "ScrollBar27", {8, 104, 121, 16}, Label3, 5);
  Label4 = at.label(GroupBox1, "Label4", {8, 128}, "0");
  Label36 = at.label(GroupBox1, "Label36", {72, 128}, "filter freq fall");
  ScrollBar3 = at.slider(GroupBox1, "ScrollBar3", {8, 144, 121, 16}, Label4, 2);
  ScrollBar28 = at.slider(GroupBox1, "ScrollBar28", {8, 160, 121, 16}, Label4, 6);
  Label5 = at.label(GroupBox1, "Label5", {8, 184}, "0");
  Label37 = at.label(GroupBox1, "Label37", {80, 184}, "resonance");
  ScrollBar4 = at.slider(GroupBox1, "ScrollBar4", {8, 200, 121, 16}, Label5, 3);
  ScrollBar29 = at.slider(GroupBox1, "ScrollBar29", {8, 216, 121, 16}, Label5, 7);

  GroupBox2 = at.group(area, "GroupBox2", {280, 0, 145, 145}, "Misc", 1);
  Label6 = at.label(GroupBox2, "Label6", {8, 16}, "0");
  Label28 = at.label(GroupBox2, "Label28", {48, 16}, "loop envelope fall");
  ScrollBar5 = at.slider(GroupBox2, "ScrollBar5", {8, 32, 121, 16}, Label6, 0);
  Label7 = at.label(GroupBox2, "Label7", {8, 56}, "0");
  Label29 = at.label(GroupBox2, "Label29", {88, 56}, "volume?");
  ScrollBar6 = at.slider(GroupBox2, "ScrollBar6", {8, 72, 121, 16}, Label7, 1);
  Label8 = at.label(GroupBox2, "Label8", {8, 96}, "0");
  Label27 = at.label(GroupBox2, "Label27", {56, 96}, "echo feedback");
  ScrollBar7 = at.slider(GroupBox2, "ScrollBar7", {8, 112, 121, 16}, Label8, 2);

  Label1 = at.label(area, "Label1", {280, 144}, "wave type:");
  ComboBox1 = at.dropDown(area, "ComboBox1", {280, 160, 145, 21}, {"SAW", "SQUARE", "NOISE"}, 2,
                          &TForm1::ComboBox1Change);
  Label30 = at.label(area, "Label30", {280, 192}, "MELKO note envelope control");
  Label31 = at.label(area, "Label31", {280, 208}, "0");
  ScrollBar24 = at.slider(area, "ScrollBar24", {312, 208, 113, 16}, Label31, 10);
  Label32 = at.label(area, "Label32", {280, 232}, "0");
  ScrollBar25 = at.slider(area, "ScrollBar25", {312, 232, 113, 16}, Label32, 11);

  Label25 = at.label(area, "Label25", {432, 0}, "Loop Iterations:");
  Edit1 = at.edit(area, "Edit1", {432, 16, 73, 21}, "0", 6, &TForm1::Edit1Change);
  Label26 = at.label(area, "Label26", {430, 40}, "Strange byte:");
  Edit2 = at.edit(area, "Edit2", {432, 56, 73, 21}, "0", 7, &TForm1::Edit2Change);
  Label34 = at.label(area, "Label34", {432, 80}, "Strange byte:");
  Edit3 = at.edit(area, "Edit3", {432, 96, 73, 21}, "0", 12, &TForm1::Edit3Change);
  CheckBox11 =
      at.checkBox(area, "CheckBox11", {432, 120, 65, 17}, "flanger?", 13, &TForm1::CheckBox11Click);
  Button1 = at.button(area, "Button1", {432, 152, 75, 25}, "Generate..", 3, &TForm1::Button1Click);
  Button5 = at.button(area, "Button5", {432, 176, 75, 25}, "ShutUp...", 14, &TForm1::Button5Click);
  Button2 = at.button(area, "Button2", {432, 208, 75, 25}, "Load", 4, &TForm1::Button2Click);
  Button3 = at.button(area, "Button3", {432, 232, 75, 25}, "Save", 5, &TForm1::Button3Click);
  Button4 = at.button(area, "Button4", {432, 256, 75, 25}, "Save WAV", 8, &TForm1::Button4Click);
  Button6 = at.button(area, "Button6", {432, 288, 75, 25}, "Show Debug", 17, &TForm1::Button6Click);

  Mode = at.radioGroup(area, "Mode", {0, 264, 145, 57}, "Mode", {"VORT mode", "MELKO mode"},
                       kVortMode, 9, &TForm1::ModeClick);

  GroupBox3 = at.group(area, "GroupBox3", {152, 0, 121, 321}, "Notes", 15);
  StringGrid1 = at.noteGrid(GroupBox3, "StringGrid1", {11, 16, 70, 297}, 0);
  Label9 = at.label(GroupBox3, "Label9", {88, 288}, "A");
  Label10 = at.label(GroupBox3, "Label10", {104, 288}, "P");

  StatusBar1 = at.statusBar(area, "StatusBar1", {0, 324, 510, 19}, "Ready...");

  at.setTabOrder();
  // The MELKO-only controls start disabled, as in VORT mode.
  for (QWidget* w : melkoOnlyControls()) w->setEnabled(false);
}

}  // namespace vortsg
