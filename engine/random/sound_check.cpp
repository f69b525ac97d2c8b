#include "random/sound_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "controls/load_values.h"
#include "random/window_settings.h"
#include "sound/image_store.h"
#include "sound/primitives.h"

namespace vortsg {

double SoundLevels::peakDbfs() const {
  return peak == 0 ? -HUGE_VAL : 20.0 * std::log10(static_cast<double>(peak) / kClampBound);
}

double SoundLevels::loudnessDbfs() const {
  return loudness == 0 ? -HUGE_VAL : 20.0 * std::log10(loudness / kFullScale);
}

double SoundLevels::clippedShare() const {
  return samples == 0 ? 0.0 : static_cast<double>(clipped) / static_cast<double>(samples);
}

SoundLevels measureImage(std::span<const std::uint8_t> image) {
  SoundLevels levels;
  // Sums of squares up to each sample, for the loudness windows.
  std::vector<std::int64_t> energy{0};
  for (std::size_t at = kHeaderBytes; at + 1 < image.size(); at += 2) {
    const int sample = static_cast<std::int16_t>(image[at] | image[at + 1] << 8);
    levels.peak = std::max(levels.peak, std::abs(sample));
    if (isClipped(sample)) ++levels.clipped;
    ++levels.samples;
    energy.push_back(energy.back() + std::int64_t{sample} * sample);
  }
  const auto n = static_cast<std::size_t>(levels.samples);
  std::int64_t loudest = 0;
  for (std::size_t at = 0; at + kLoudnessWindow <= n; at += kLoudnessStep)
    loudest = std::max(loudest, energy[at + kLoudnessWindow] - energy[at]);
  const std::size_t window = std::min<std::size_t>(n, kLoudnessWindow);
  if (n < kLoudnessWindow) loudest = energy[n];
  levels.loudness = window == 0 ? 0.0 : std::sqrt(static_cast<double>(loudest) / window);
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

std::span<const std::uint8_t> SoundProbe::image() const { return images_->image(); }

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
