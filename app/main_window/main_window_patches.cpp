// Save and Load of patch files.
#include <QFile>
#include <QFileInfo>

#include "controls/load_values.h"
#include "controls/model_load.h"
#include "controls/model_records.h"
#include "debug/debug_window.h"
#include "main_window/main_window.h"
#include "patch/file_io.h"
#include "patch/patch_file.h"
#include "patch/record_dump.h"
#include "program_error.h"
#include "widgets/decimal_separator.h"
#include "widgets/qt_text.h"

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
  const QString vort = text(patchExtension(PatchKind::Vort));
  openDialog = openFileDialog(this, QString::fromLatin1(kOpenFilter), vort, &patchFolder_);
  // The patch's name with the current mode's extension.
  saveDialog = saveFileDialog(this, QString::fromLatin1(kSaveFilter), vort, &patchFolder_, [this] {
    return suggestedFileName(text(patchExtension(patchKind(model_))));
  });
}

QString TForm1::suggestedFileName(const QString& suffix) const {
  return patchName_.isEmpty() ? QString() : patchName_ + u'.' + suffix;
}

// Save writes what the sliders stand for as a freshly started program would,
// whatever mode the renders made so far left in force, so that a Load
// always finds the positions again; the dump's digits follow that mode.
void TForm1::saveClicked(QObject*) {
  const Patch patch = savePatch(model_);
  if (patch.kind == PatchKind::Melko) {
    DumpMELKOStruct();
  } else {
    debug_->AppendDebugText(
        QString::fromStdString(vortsg::DumpVORTStruct(patch.vort, decimalSeparator())));
  }
  const QString path = saveDialog();
  if (path.isEmpty()) return;
  saveFile(QFile::encodeName(path).toStdString(), recordBytes(patch));
  patchName_ = QFileInfo(path).completeBaseName();
}

void TForm1::loadClicked(QObject*) {
  const QString path = openDialog();
  if (!path.isEmpty()) loadPatch(path);
}

void TForm1::loadPatch(const QString& path) {
  LoadingFlag loading(state().Loading);
  debug_->AppendDebugText(QStringLiteral("loading: ") + path + QStringLiteral("\r\n"));
  setStatusText(QStringLiteral("Loading: ") + path);

  // The file goes into scratch records first: a load that fails changes
  // nothing, and neither does a record the sliders could not show.
  const ProgramState loaded =
      parametersOf(state(), readPatchFile(QFile::encodeName(path).toStdString()));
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
      (loaded.CurrentMode == PatchKind::Vort
           ? QStringLiteral("mode: VORT\r\n") +
                 QString::fromStdString(vortsg::DumpVORTStruct(loaded.working, separator))
           : QStringLiteral("mode: MELKO\r\n") +
                 QString::fromStdString(vortsg::DumpMELKOStruct(loaded.melko, separator)));
  debug_->AppendDebugText(report);
  putInPlace(loadedModel(windowState(), loaded, separator), QStringLiteral("Load"));
  patchName_ = QFileInfo(path).completeBaseName();
  setStatusText(QStringLiteral("Ready..."));
  update();
}

}  // namespace vortsg
