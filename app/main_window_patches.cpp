// Save and Load of patch files.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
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
#include "qt_text.h"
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
  OpenDialog1 =
      openFileDialog(this, QString::fromLatin1(kOpenFilter), QStringLiteral("vrt"), &patchFolder_);
  // The patch's name with the current mode's extension.
  SaveDialog1 =
      saveFileDialog(this, QString::fromLatin1(kSaveFilter), QStringLiteral("vrt"), &patchFolder_,
                     [this] { return suggestedFileName(text(patchExtension(currentKind()))); });
}

QString TForm1::suggestedFileName(const QString& suffix) const {
  return patchName_.isEmpty() ? QString() : patchName_ + u'.' + suffix;
}

// Save writes what the sliders stand for as a freshly started program would,
// whatever mode the renders made so far left in force, so that a Load
// always finds the positions again; the dump's digits follow that mode.
void TForm1::Button3Click(QObject*) {
  const Patch patch = currentPatch();
  const bool melko = patch.kind == PatchKind::Melko;
  if (melko) {
    state_.melko = patch.melko;
    DumpMELKOStruct();
  } else {
    debug_->AppendDebugText(
        QString::fromStdString(vortsg::DumpVORTStruct(patch.vort, decimalSeparator())));
  }
  const QString path = SaveDialog1();
  if (path.isEmpty()) return;
  saveFile(QFile::encodeName(path).toStdString(), recordBytes(patch));
  patchName_ = QFileInfo(path).completeBaseName();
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
  const ProgramState loaded = parametersOf(readPatchFile(QFile::encodeName(path).toStdString()));
  try {
    checkRecordFitsTheWindow(loaded.working);
  } catch (const ProgramError&) {
    // A floating-point error: the check runs in the start-up mode and puts
    // the mode in force back, but handling the error restores the start-up
    // mode, as it does everywhere.
    setNumericMode(NumericMode::StartUp);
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
  putInPlace(loadedState(loaded), QStringLiteral("Load"));
  patchName_ = QFileInfo(path).completeBaseName();
  setStatusText(QStringLiteral("Ready..."));
  update();
}

ProgramState TForm1::parametersOf(const Patch& patch) const {
  ProgramState loaded = state_;
  loaded.Loading = 0;
  if (patch.kind == PatchKind::Vort) {
    loaded.CurrentMode = kVortMode;
    loaded.working = patch.vort;
  } else {
    loaded.CurrentMode = kMelkoMode;
    loaded.melko = patch.melko;
    FillVORTStruct(loaded.melko, loaded.working, loaded.envelope);
  }
  return loaded;
}

// Load sets every control from the records. A control set to another value
// runs its handler, which rewrites its field from the control, as a user
// change would; a control already showing the value runs nothing, and the
// field keeps the loaded bytes. So what a Load shows depends on where the
// controls stood, and this works it out in the order Load sets them.
ControlModel TForm1::loadedState(const ProgramState& loaded, SliderSetting sliders) const {
  ControlModel s = windowState();
  s.parameters = loaded;
  ProgramState& p = s.parameters;
  if (p.CurrentMode == kMelkoMode) {
    loadSliders(s, true, sliders);
    const bool flanger = p.melko.flanger == 1;
    if (flanger != s.flanger) {
      s.flanger = flanger;
      p.melko.flanger = flanger ? 1 : 0;
    }
    s.edits[2] = QString::number(p.melko.strange2).toStdU16String();
  }
  // The edit fields' handlers read back the number they were given.
  s.edits[0] = QString::number(p.working.cVal1).toStdU16String();
  s.edits[1] = QString::number(p.working.cVal2).toStdU16String();
  loadSliders(s, false, sliders);

  // The list is set to each of its three bits that is set, in turn, so the
  // highest one stays selected and shows its item's text; with none of them
  // set and another one set, the list (and a text typed into it) stays as it
  // was. Selecting from here runs no handler: cVal0 keeps its loaded value.
  const std::uint8_t wave = p.working.cVal0;
  int item = wave == 0 ? 0 : -1;
  for (int i = 0; i < 3; ++i)
    if (wave & (1 << i)) item = i;
  if (item >= 0) {
    s.waveIndex = item;
    s.waveText = ComboBox1->itemText(item).toStdU16String();
  }

  for (int i = 0; i < 16; ++i) {
    s.stepBoxes[2 * i] = p.working.stepA[i] != 0;
    s.stepBoxes[2 * i + 1] = p.working.stepP[i] != 0;
  }
  return s;
}

}  // namespace vortsg
