// Save and Load of patch files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "controls/fine_offsets.h"
#include "controls/load_values.h"
#include "debug_window.h"
#include "decimal_separator.h"
#include "main_window.h"
#include "patch/file_io.h"
#include "patch/patch_file.h"
#include "patch/record_dump.h"
#include "program_error.h"
#include "radio_group.h"

namespace vortsg {
namespace {

constexpr char kSaveFilter[] = "VORT/MELKO Sound Generator files(*.vrt)|*.vrt";
constexpr char kOpenFilter[] =
    "VORT Sound Generator files(*.vrt)|*.vrt|MELKO Sound Generator files(*.mlk)|*.mlk";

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
}

void TForm1::Button3Click(QObject*) {
  FineOffsetsAdded withFine(state_.working, state_.FineOffsets);
  const bool melko = state_.CurrentMode == kMelkoMode;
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
  if (!path.isEmpty()) loadPatch(path);
}

void TForm1::loadPatch(const QString& path) {
  LoadingFlag loading(state_.Loading);
  debug_->AppendDebugText(QStringLiteral("loading: ") + path + QStringLiteral("\r\n"));
  setStatusText(QStringLiteral("Loading: ") + path);

  // The file goes into scratch records first: a load that fails changes
  // nothing, and neither does a record the sliders could not show.
  const Patch patch = readPatchFile(QFile::encodeName(path).toStdString());
  ProgramState loaded = state_;
  if (patch.kind == PatchKind::Vort) {
    loaded.CurrentMode = kVortMode;
    loaded.working = patch.vort;
  } else {
    loaded.CurrentMode = kMelkoMode;
    loaded.melko = patch.melko;
    FillVORTStruct(loaded.melko, loaded.working, loaded.envelope);
  }
  try {
    checkRecordFitsTheWindow(loaded.working);
  } catch (const ProgramError&) {
    setStatusText(QStringLiteral("Not loaded: ") + path);
    try {
      debug_->AppendDebugText(
          QStringLiteral("not loaded: the sliders cannot show the values of this patch\r\n"));
    } catch (const ProgramError&) {
      // A full log: the error box still says why.
    }
    throw;
  }

  // One append: a log too full for all of it says nothing of a load that
  // is then not made.
  const std::string separator = decimalSeparator();
  const QString report =
      QStringLiteral("loaded ok!\r\n") +
      (loaded.CurrentMode == kVortMode
           ? QStringLiteral("mode: VORT\r\n") +
                 QString::fromStdString(vortsg::DumpVORTStruct(loaded.working, separator))
           : QStringLiteral("mode: MELKO\r\n") +
                 QString::fromStdString(vortsg::DumpMELKOStruct(loaded.melko, separator)));
  debug_->AppendDebugText(report);
  state_ = loaded;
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
  if (state_.CurrentMode == kMelkoMode) {
    loadSliders(true);
    CheckBox11->setChecked(state_.melko.flanger == 1);
    Edit3->setText(QString::number(state_.melko.strange2));
  }
  Edit1->setText(QString::number(state_.working.cVal1));
  Edit2->setText(QString::number(state_.working.cVal2));
  loadSliders(false);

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

}  // namespace vortsg
