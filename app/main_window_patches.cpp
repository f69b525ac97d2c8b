// Save and Load of patch files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "controls/control_values.h"
#include "controls.h"
#include "debug_window.h"
#include "patch/file_io.h"
#include "controls/fine_offsets.h"
#include "text/int_text.h"
#include "controls/load_values.h"
#include "main_window.h"
#include "patch/patch_file.h"
#include "radio_group.h"

namespace vortsg {
namespace {

constexpr char kSaveFilter[] = "VORT/MELKO Sound Generator files(*.vrt)|*.vrt";
constexpr char kOpenFilter[] =
    "VORT Sound Generator files(*.vrt)|*.vrt|MELKO Sound Generator files(*.mlk)|*.mlk";

// Sets a slider the way the window toolkit does: clamped to its range, the
// change handler running only when the position changes.
void setPosition(QScrollBar* slider, std::int64_t position) {
  slider->setValue(static_cast<int>(std::clamp<std::int64_t>(position, 0, slider->maximum())));
}

// Loading is 1 for as long as the load sets controls, however it ends.
class LoadingFlag {
 public:
  explicit LoadingFlag(std::uint8_t& flag) : flag_(flag) { flag_ = 1; }
  ~LoadingFlag() { flag_ = 0; }
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;

 private:
  std::uint8_t& flag_;
};

}  // namespace

void TForm1::setUpPatchFiles() {
  OpenDialog1 = openFileDialog(this, QString::fromLatin1(kOpenFilter), QStringLiteral("vrt"));
  SaveDialog1 = saveFileDialog(this, QString::fromLatin1(kSaveFilter), QStringLiteral("vrt"));
  connectHandler(Button2, &QPushButton::clicked, &TForm1::Button2Click);
  connectHandler(Button3, &QPushButton::clicked, &TForm1::Button3Click);
}

void TForm1::Button3Click(QObject*) {
  FineOffsetsAdded withFine(state_.working, state_.FineOffsets);
  const bool melko = state_.CurrentMode == 1;
  if (melko) {
    FillMELKOStruct(state_.working, state_.envelope, state_.melko);
    DumpMELKOStruct();
  } else {
    DumpVORTStruct();
  }
  const QString path = SaveDialog1();
  if (path.isEmpty()) return;
  saveFile(QFile::encodeName(path).toStdString(),
           melko ? recordBytes(state_.melko) : recordBytes(state_.working));
}

void TForm1::Button2Click(QObject*) {
  const QString path = OpenDialog1();
  if (path.isEmpty()) return;
  LoadingFlag loading(state_.Loading);
  debug_->AppendDebugText(QStringLiteral("loading: ") + path + QStringLiteral("\r\n"));
  setStatusText(QStringLiteral("Loading: ") + path);

  // The file goes into scratch records first: a load that fails changes
  // nothing, and neither does a record the sliders could not show.
  const Patch patch = readPatchFile(QFile::encodeName(path).toStdString());
  ProgramState loaded = state_;
  if (patch.kind == PatchKind::Vort) {
    loaded.CurrentMode = 0;
    loaded.working = patch.vort;
  } else {
    loaded.CurrentMode = 1;
    loaded.melko = patch.melko;
    FillVORTStruct(loaded.melko, loaded.working, loaded.envelope);
  }
  checkRecordFitsTheWindow(loaded.working);

  const ProgramState previous = state_;
  state_ = loaded;
  try {
    debug_->AppendDebugText(QStringLiteral("loaded ok!\r\n"));
    if (state_.CurrentMode == 0) {
      debug_->AppendDebugText(QStringLiteral("mode: VORT\r\n"));
      DumpVORTStruct();
    } else {
      debug_->AppendDebugText(QStringLiteral("mode: MELKO\r\n"));
      DumpMELKOStruct();
    }
  } catch (...) {
    state_ = previous;
    throw;
  }
  refreshControls();
  state_.Loading = 0;
  RefreshNoteGrid();
  setStatusText(QStringLiteral("Ready..."));
  update();
}

// Brings every control into line with the records. Each assignment runs the
// control's own handler when it changes the control's value, and that
// handler rewrites its field from the control, as a user change would.
void TForm1::refreshControls() {
  Mode->setItemIndex(state_.CurrentMode);
  if (state_.CurrentMode == 1) {
    setPosition(ScrollBar24, state_.envelope.noteHoldPos);
    setLabelText(Label31, QString::fromStdString(hexLabel(state_.envelope.noteHoldPos)));
    setPosition(ScrollBar25, state_.envelope.noteReleasePos);
    setLabelText(Label32, QString::fromStdString(hexLabel(state_.envelope.noteReleasePos)));
    CheckBox11->setChecked(state_.melko.flanger == 1);
    Edit3->setText(QString::number(state_.melko.strange2));
  }
  Edit1->setText(QString::number(state_.working.cVal1));
  Edit2->setText(QString::number(state_.working.cVal2));

  refreshFilterSliders(0, ScrollBar26, ScrollBar1);
  refreshFilterSliders(1, ScrollBar27, ScrollBar2);
  refreshFilterSliders(2, ScrollBar28, ScrollBar3);
  refreshFilterSliders(3, ScrollBar29, ScrollBar4);

  setPosition(ScrollBar5, loopEnvelopePosition(ScrollBar5->maximum(), state_.working.fVal4));
  setLabelText(Label6, QString::fromStdString(valueLabel(state_.working.fVal4)));
  setPosition(ScrollBar6, volumePosition(ScrollBar6->maximum(), state_.working.fVal5));
  setLabelText(Label7, QString::fromStdString(valueLabel(state_.working.fVal5)));
  setPosition(ScrollBar7, echoPosition(ScrollBar7->maximum(), state_.working.fVal6));
  setLabelText(Label8, QString::fromStdString(valueLabel(state_.working.fVal6)));

  // Selecting an item from here runs no handler: cVal0 keeps its loaded value.
  const std::uint8_t wave = state_.working.cVal0;
  for (int i = 0; i < 3; ++i)
    if (wave & (1 << i)) ComboBox1->setCurrentIndex(i);
  if (wave == 0) ComboBox1->setCurrentIndex(0);

  for (int i = 0; i < 16; ++i) {
    StepBoxes[2 * i]->setChecked(state_.working.stepA[i] != 0);
    StepBoxes[2 * i + 1]->setChecked(state_.working.stepP[i] != 0);
  }
}

// Splits a loaded filter value into its fine and coarse sliders.
void TForm1::refreshFilterSliders(int index, QScrollBar* fine, QScrollBar* coarse) {
  TVORTStruct& r = state_.working;
  state_.FineOffsets[index] = fineOffsetOf(filterValue(r, index));
  setPosition(fine, finePosition(fine->maximum(), state_.FineOffsets[index]));
  setFilterValue(r, index, coarsePartOf(filterValue(r, index), state_.FineOffsets[index]));
  setPosition(coarse, coarsePosition(coarse->maximum(), filterValue(r, index)));
  QLabel* const labels[] = {Label2, Label3, Label4, Label5};
  setLabelText(labels[index], QString::fromStdString(
                                  filterLabel(filterValue(r, index), state_.FineOffsets[index])));
}

}  // namespace vortsg
