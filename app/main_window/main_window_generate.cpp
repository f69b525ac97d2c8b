// Generate, playback and WAV export.
#include <QFile>
#include <QLabel>
#include <chrono>

#include "audio/player.h"
#include "controls/model_records.h"
#include "debug/debug_window.h"
#include "main_window/main_window.h"
#include "patch/file_io.h"
#include "patch/record_dump.h"
#include "sound/primitives.h"
#include "text/format_general.h"
#include "widgets/decimal_separator.h"
#include "widgets/qt_text.h"

namespace vortsg {
namespace {

// The part before the bar is the filter's shown name and the part after it is its pattern, the
// same pairing the export dialog builds.
constexpr char kWavFilter[] = "Microsoft Audio File(*.wav)|*.wav";

// This counts milliseconds on the steady clock from its own epoch, so only a difference between
// two readings means anything; generate reads the time only through tickCount.
std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void TForm1::setUpGenerate() {
  images_ = std::make_unique<ImageStore>();
  player_ = new Player(this);
  tickCount = steadyMilliseconds;
  saveWavDialog =
      saveFileDialog(this, QString::fromLatin1(kWavFilter), QStringLiteral("wav"), &soundFolder_,
                     [this] { return suggestedFileName(QStringLiteral("wav")); });
  // The key handler runs these at once, before the key reaches its control.
  connectHandler(this, &TForm1::generateRequested, &TForm1::generateClicked);
  connectHandler(this, &TForm1::stopRequested, &TForm1::stopClicked);
}

// The failure is cleared first so requireImage reports only the most recent Generate's failure,
// and rethrown so the error still reaches whoever runs this handler.
void TForm1::generateClicked(QObject*) {
  lastGenerateFailure_.clear();
  try {
    generate();
  } catch (const ProgramError& e) {
    lastGenerateFailure_ = e.what();
    throw;
  }
}

void TForm1::generate() {
  const TVORTStruct vort = generatedVort(model_);
  setStatusText(QStringLiteral("Generating...."));
  // The render blocks the window; the text shows during it.
  statusPanel_->repaint();
  std::int64_t before = 0;
  std::int64_t after = 0;
  if (patchKind(model_) == PatchKind::Melko) {
    const TMELKOStruct& melko = fillGeneratedMelko(model_, vort);
    debug_->AppendDebugText(QStringLiteral("Generating MELKO sample.....\r\n"));
    DumpMELKOStruct();
    before = tickCount();
    images_->renderMelko(melko);
    after = tickCount();
  } else {
    debug_->AppendDebugText(QStringLiteral("Generating VORT sample.....\r\n"));
    debug_->AppendDebugText(text(vortsg::DumpVORTStruct(vort, decimalSeparator())));
    before = tickCount();
    images_->renderVort(vort);
    after = tickCount();
  }
  player_->play(images_->shared());
  // A tick counter's difference, read as a signed 32-bit count.
  const auto ms = static_cast<std::int32_t>(static_cast<std::uint32_t>(after - before));
  setStatusText(QStringLiteral("Generated in: ") +
                QString::fromStdString(FormatGeneral(real(ms) / 1000.0L, 5, decimalSeparator())) +
                u's');
  emit imageChanged();
}

void TForm1::stopClicked(QObject*) { player_->stop(); }

void TForm1::requireImage() const {
  // A zero byte count means no render holds sound yet; the saved failure text, when there is one,
  // tells the user why the last Generate left none.
  if (images_->RenderByteCount() == 0) {
    if (!lastGenerateFailure_.empty())
      throw ProgramError("There is no sound to save: Generate failed (" + lastGenerateFailure_ +
                         ")");
    throw ProgramError("There is no sound to save yet. Press Generate first");
  }
}

void TForm1::saveWavClicked(QObject*) {
  requireImage();
  const QString path = saveWavDialog();
  // An empty path means the dialog was cancelled, and nothing is written.
  if (path.isEmpty()) return;
  saveFile(QFile::encodeName(path).toStdString(), images_->image());
}

}  // namespace vortsg
