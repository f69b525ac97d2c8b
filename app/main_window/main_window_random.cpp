// Randomize and Mutate. A drawn patch comes as control positions, a moved
// one as a patch; either is put in place as if a person had set each control
// to it, so the window holds it byte for byte, as one undo step. Its seed goes to the
// debug log, so the same draw can be made again.
#include "controls/model_records.h"
#include "debug/debug_window.h"
#include "main_window/main_window.h"
#include "random/fresh_seed.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "random/window_settings.h"
#include "widgets/decimal_separator.h"
#include "widgets/qt_text.h"

namespace vortsg {

void TForm1::putPatchInPlace(const ControlModel& next, const QString& logLine,
                             const QString& name) {
  debug_->AppendDebugText(logLine + QStringLiteral("\r\n"));
  putInPlace(next, name);
}

void TForm1::randomize(Category category) {
  const std::uint64_t seed = freshSeed();
  const PatchKind kind = patchKind(model_);
  const CategoryInfo& info = infoOf(category);
  const QString name = text(info.name);
  // A draw renders a candidate or two: a few milliseconds.
  const Draw draw = drawCounted(category, kind, seed);
  lastRandomized_ = category;
  const QString command = QStringLiteral("vortsg-render --random %1 --seed %2 %3")
                              .arg(name)
                              .arg(seed)
                              .arg(QStringLiteral("OUT.") + text(patchExtension(kind)));
  putPatchInPlace(placedSettings(windowState(), draw.settings, kind, decimalSeparator()),
                  QStringLiteral("randomize %1, seed %2 (%3)").arg(name).arg(seed).arg(command),
                  QStringLiteral("randomize ") + name);
  randomizeCommand_ = command;
  showDrawn(QStringLiteral("%1, seed %2").arg(text(info.title)).arg(seed));
}

void TForm1::repeatRandomize() {
  if (lastRandomized_) randomize(*lastRandomized_);
}

void TForm1::mutate() {
  const std::uint64_t seed = freshSeed();
  const Patch patch = mutatePatch(patchToSave(model_), seed);
  putPatchInPlace(placedByHand(windowState(), patch, decimalSeparator()),
                  QStringLiteral("mutate, seed %1").arg(seed), QStringLiteral("mutate"));
  showDrawn(QStringLiteral("Mutated, seed %1").arg(seed));
}

}  // namespace vortsg
