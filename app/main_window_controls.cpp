// The main window's controls, as the control table places them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>

#include "controls.h"
#include "main_window.h"
#include "radio_group.h"

namespace vortsg {
namespace {

// The wave type list is editable, so it can show a typed text that matches none of its three
// items.
QComboBox* makeWaveTypeList(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("ComboBox1"));
  combo->setGeometry(280, 160, 145, 21);
  combo->setEditable(true);
  // The text field takes what is typed as it stands: no completion, and
  // Enter adds no item.
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems({QStringLiteral("SAW"), QStringLiteral("SQUARE"), QStringLiteral("NOISE")});
  // No item is selected at the start and the text is empty. loadedState picks an item only when
  // one of the wave bits is set; otherwise the list stays as it was.
  combo->setCurrentIndex(-1);
  return combo;
}

// Two columns of 16 rows; each section is one pixel longer than its cell
// for the grid line, so a row takes 17 pixels like the step boxes beside it.
QTableWidget* makeNoteGrid(QWidget* parent) {
  // The 16 rows match the 16 notes and step pairs used by the note handlers.
  auto* grid = new QTableWidget(16, 2, parent);
  grid->setObjectName(QStringLiteral("StringGrid1"));
  grid->setGeometry(11, 16, 70, 297);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // With a minimum of 1, the section sizes of 33 and 17 are not raised to the style's larger
  // minimum, which would break the 17-pixel row match.
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->setDefaultSectionSize(33);
  grid->verticalHeader()->setDefaultSectionSize(17);
  // Cells change only through RefreshNoteGrid, which runs after each key the grid's filter routes
  // to the note handler.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // StringGrid1KeyPress ignores keys while currentRow is outside 0–15, so without a current cell
  // the first typed note would be lost.
  grid->setCurrentCell(0, 0);
  return grid;
}

}  // namespace

// loadSliders uses this list to split the sliders into MELKO-only sliders and the rest, and
// createControls disables these controls at start.
std::array<QWidget*, 8> TForm1::melkoOnlyControls() const {
  return {Label30, Label31, Label32, Label34, ScrollBar24, ScrollBar25, Edit3, CheckBox11};
}

void TForm1::createControls() {
  // Rectangles are {x, y, width, height} and labels take only {x, y}, each relative to its parent,
  // so controls inside a group box are placed from that box's corner.
  GroupBox1 = makeGroupBox(this, "GroupBox1", {0, 0, 145, 257}, QStringLiteral("Filter"));
  Label2 = makeLabel(GroupBox1, "Label2", {8, 16}, QStringLiteral("0"));
  Label33 = makeLabel(GroupBox1, "Label33", {64, 16}, QStringLiteral("start filter freq"));
  // Each filter value has two sliders under one value label, here Label2 for ScrollBar1 and
  // ScrollBar26. loadSliders writes the same text to every slider that shares a label.
  ScrollBar1 = makeSlider(GroupBox1, "ScrollBar1", {8, 32, 121, 16}, 100);
  ScrollBar26 = makeSlider(GroupBox1, "ScrollBar26", {8, 48, 121, 16}, 1000);
  Label3 = makeLabel(GroupBox1, "Label3", {8, 72}, QStringLiteral("0"));
  Label35 = makeLabel(GroupBox1, "Label35", {64, 72}, QStringLiteral("filter freq base"));
  ScrollBar2 = makeSlider(GroupBox1, "ScrollBar2", {8, 88, 121, 16}, 100);
  ScrollBar27 = makeSlider(GroupBox1, "ScrollBar27", {8, 104, 121, 16}, 1000);
  Label4 = makeLabel(GroupBox1, "Label4", {8, 128}, QStringLiteral("0"));
  Label36 = makeLabel(GroupBox1, "Label36", {72, 128}, QStringLiteral("filter freq fall"));
  ScrollBar3 = makeSlider(GroupBox1, "ScrollBar3", {8, 144, 121, 16}, 100);
  ScrollBar28 = makeSlider(GroupBox1, "ScrollBar28", {8, 160, 121, 16}, 1000);
  Label5 = makeLabel(GroupBox1, "Label5", {8, 184}, QStringLiteral("0"));
  Label37 = makeLabel(GroupBox1, "Label37", {80, 184}, QStringLiteral("resonance"));
  ScrollBar4 = makeSlider(GroupBox1, "ScrollBar4", {8, 200, 121, 16}, 100);
  ScrollBar29 = makeSlider(GroupBox1, "ScrollBar29", {8, 216, 121, 16}, 1000);

  GroupBox2 = makeGroupBox(this, "GroupBox2", {280, 0, 145, 145}, QStringLiteral("Misc"));
  Label6 = makeLabel(GroupBox2, "Label6", {8, 16}, QStringLiteral("0"));
  Label28 = makeLabel(GroupBox2, "Label28", {48, 16}, QStringLiteral("loop envelope fall"));
  ScrollBar5 = makeSlider(GroupBox2, "ScrollBar5", {8, 32, 121, 16}, 3000);
  Label7 = makeLabel(GroupBox2, "Label7", {8, 56}, QStringLiteral("0"));
  Label29 = makeLabel(GroupBox2, "Label29", {88, 56}, QStringLiteral("volume?"));
  ScrollBar6 = makeSlider(GroupBox2, "ScrollBar6", {8, 72, 121, 16}, 3000);
  Label8 = makeLabel(GroupBox2, "Label8", {8, 96}, QStringLiteral("0"));
  Label27 = makeLabel(GroupBox2, "Label27", {56, 96}, QStringLiteral("echo feedback"));
  ScrollBar7 = makeSlider(GroupBox2, "ScrollBar7", {8, 112, 121, 16}, 1000);

  // The wave list and the MELKO envelope controls sit directly in the window, not in a group box.
  Label1 = makeLabel(this, "Label1", {280, 144}, QStringLiteral("wave type:"));
  ComboBox1 = makeWaveTypeList(this);
  Label30 = makeLabel(this, "Label30", {280, 192}, QStringLiteral("MELKO note envelope control"));
  Label31 = makeLabel(this, "Label31", {280, 208}, QStringLiteral("0"));
  // The value labels Label31 and Label32 sit at x 280, left of these narrower sliders, which start
  // at x 312.
  ScrollBar24 = makeSlider(this, "ScrollBar24", {312, 208, 113, 16}, 2500);
  Label32 = makeLabel(this, "Label32", {280, 232}, QStringLiteral("0"));
  ScrollBar25 = makeSlider(this, "ScrollBar25", {312, 232, 113, 16}, 2500);

  Label25 = makeLabel(this, "Label25", {432, 0}, QStringLiteral("Loop Iterations:"));
  Edit1 = makeEdit(this, "Edit1", {432, 16, 73, 21}, QStringLiteral("0"));
  Label26 = makeLabel(this, "Label26", {430, 40}, QStringLiteral("Strange byte:"));
  Edit2 = makeEdit(this, "Edit2", {432, 56, 73, 21}, QStringLiteral("0"));
  Label34 = makeLabel(this, "Label34", {432, 80}, QStringLiteral("Strange byte:"));
  Edit3 = makeEdit(this, "Edit3", {432, 96, 73, 21}, QStringLiteral("0"));
  CheckBox11 = makeCheckBox(this, "CheckBox11", {432, 120, 65, 17}, QStringLiteral("flanger?"));
  Button1 = makeButton(this, "Button1", {432, 152, 75, 25}, QStringLiteral("Generate.."));
  Button5 = makeButton(this, "Button5", {432, 176, 75, 25}, QStringLiteral("ShutUp..."));
  Button2 = makeButton(this, "Button2", {432, 208, 75, 25}, QStringLiteral("Load"));
  Button3 = makeButton(this, "Button3", {432, 232, 75, 25}, QStringLiteral("Save"));
  Button4 = makeButton(this, "Button4", {432, 256, 75, 25}, QStringLiteral("Save WAV"));
  Button6 = makeButton(this, "Button6", {432, 288, 75, 25}, QStringLiteral("Show Debug"));

  // Button 0 is VORT and button 1 is MELKO. Starting at 0 matches the MELKO-only controls, which
  // are disabled below.
  Mode = new RadioGroup(QStringLiteral("Mode"),
                        {QStringLiteral("VORT mode"), QStringLiteral("MELKO mode")}, this);
  Mode->setObjectName(QStringLiteral("Mode"));
  Mode->setGeometry(0, 264, 145, 57);
  Mode->setItemIndex(0);

  GroupBox3 = makeGroupBox(this, "GroupBox3", {152, 0, 121, 321}, QStringLiteral("Notes"));
  StringGrid1 = makeNoteGrid(GroupBox3);
  Label9 = makeLabel(GroupBox3, "Label9", {88, 288}, QStringLiteral("A"));
  Label10 = makeLabel(GroupBox3, "Label10", {104, 288}, QStringLiteral("P"));

  // The status bar is placed by hand along the bottom edge, across the window's 510-pixel width.
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setGeometry(0, 324, 510, 19);
  StatusBar1->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(QStringLiteral("Ready..."), StatusBar1);
  // A stretch of 1 lets the single panel label fill the bar's whole width.
  StatusBar1->addWidget(statusPanel_, 1);

  // The MELKO-only controls start disabled, as in VORT mode.
  for (QWidget* w : melkoOnlyControls()) w->setEnabled(false);
}

// The tab order is not the creation order: all first sliders come before all second sliders, and
// the radio group takes part through its two buttons.
void TForm1::setTabOrder() {
  QWidget* const chain[] = {ScrollBar1,  ScrollBar2,  ScrollBar3,  ScrollBar4,      ScrollBar26,
                            ScrollBar27, ScrollBar28, ScrollBar29, ScrollBar5,      ScrollBar6,
                            ScrollBar7,  ComboBox1,   Button1,     Button2,         Button3,
                            Edit1,       Edit2,       Button4,     Mode->button(0), Mode->button(1),
                            ScrollBar24, ScrollBar25, Edit3,       CheckBox11,      Button5,
                            StringGrid1, Button6};
  // Each call links a widget to the one after it, so the n widgets in the chain make n−1 links,
  // starting from index 1.
  for (std::size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace vortsg
