#include "random/sound_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/load_values.h"
#include "random/window_settings.h"
#include "sound/image_store.h"
#include "sound/primitives.h"

namespace vortsg {

double SoundLevels::peakDbfs() const {
  return peak == 0 ? -HUGE_VAL : 20.0 * std::log10(static_cast<double>(peak) / kClampBound);
}

double SoundLevels::clippedShare() const {
  return samples == 0 ? 0.0 : static_cast<double>(clipped) / static_cast<double>(samples);
}

SoundLevels measureImage(std::span<const std::uint8_t> image) {
  SoundLevels levels;
  for (std::size_t at = kHeaderBytes; at + 1 < image.size(); at += 2) {
    const int sample = static_cast<std::int16_t>(image[at] | image[at + 1] << 8);
    levels.peak = std::max(levels.peak, std::abs(sample));
    if (isClipped(sample)) ++levels.clipped;
    ++levels.samples;
  }
  return levels;
}

SoundProbe::SoundProbe() : images_(std::make_unique<ImageStore>()) {}

SoundProbe::~SoundProbe() = default;

SoundCheck SoundProbe::check(const Patch& patch, NumericMode vortMode) {
  const ScopedNumericMode kept(vortMode);
  SoundCheck result;
  try {
    if (patch.kind == PatchKind::Vort)
      images_->renderVort(patch.vort);
    else
      images_->renderMelko(patch.melko);
    result.rendered = true;
    result.levels = measureImage(images_->image());
  } catch (const ProgramError& e) {
    result.error = e.what();
  }
  return result;
}

namespace {

bool within(double value, double max) { return value >= 0.0 && value <= max; }

}  // namespace

bool fitsTheWindow(const Patch& patch) {
  TVORTStruct working = patch.vort;
  EnvelopePositions envelope;
  if (patch.kind == PatchKind::Melko) FillVORTStruct(patch.melko, working, envelope);
  const double filterMax = filterValueAt(kFilterUnitsMax);
  for (int k = 0; k < 4; ++k)
    if (!within(filterValue(working, k), filterMax)) return false;
  if (!within(working.fVal4, loopFallAt(kLoopFallMax)) ||
      !within(working.fVal5, volumeAt(kVolumeMax)) || !within(working.fVal6, echoAt(kEchoMax)) ||
      envelope.NoteHoldPos > kEnvelopeMax || envelope.NoteReleasePos > kEnvelopeMax)
    return false;
  try {
    checkRecordFitsTheWindow(working);
  } catch (const FloatError&) {
    return false;
  }
  return true;
}

}  // namespace vortsg
