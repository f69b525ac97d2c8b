/*
 * Measures rendered patches and checks patch values against the window's controls. measureImage
 * reads the 16-bit samples after the WAV header and gives their peak, clipped count and
 * loudest-window RMS. SoundProbe renders through one ImageStore kept across calls, while
 * checkOverNoise builds fresh renderers for each render and combines the levels of up to
 * kNoiseStarts renders. Both set the numeric mode only for the call and turn a ProgramError into
 * the result's error text.
 */
#include "random/sound_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "controls/load_values.h"
#include "random/window_settings.h"
#include "sound/image_store.h"
#include "sound/melko_renderer.h"
#include "sound/primitives.h"
#include "sound/vort_renderer.h"

namespace vortsg {

double SoundLevels::peakDbfs() const {
  // A silent image gives minus infinity rather than the logarithm of zero; the peak is scaled by
  // kClampBound, the loudness below by kFullScale.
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
    // Samples are little-endian 16-bit; an odd trailing byte is left out by the loop condition.
    const int sample = static_cast<std::int16_t>(image[at] | image[at + 1] << 8);
    levels.peak = std::max(levels.peak, std::abs(sample));
    if (isClipped(sample)) ++levels.clipped;
    ++levels.samples;
    energy.push_back(energy.back() + std::int64_t{sample} * sample);
  }
  const auto n = static_cast<std::size_t>(levels.samples);
  std::int64_t loudest = 0;
  // Windows start every kLoudnessStep samples and must fit whole: with 2000 samples only the
  // windows at 0 and 320 are measured.
  for (std::size_t at = 0; at + kLoudnessWindow <= n; at += kLoudnessStep)
    loudest = std::max(loudest, energy[at + kLoudnessWindow] - energy[at]);
  const std::size_t window = std::min<std::size_t>(n, kLoudnessWindow);
  // A sound shorter than one window is measured over all its samples; an empty one gets loudness 0
  // through window 0.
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

// Renders the record with renderers as new, their noise starting from the
// state given; true when the render drew any noise.
template <typename Renderer, typename Record>
bool renderFrom(const Record& record, RngState noise, std::vector<std::uint8_t>& image) {
  auto renderer = std::make_unique<Renderer>();  // too large for the stack
  renderer->state().voice.rngState = noise;
  // Sized first by imageBytes for record.cVal1 + 1, then cut to the byte count render returns.
  image.resize(static_cast<std::size_t>(imageBytes(record.cVal1 + 1)));
  image.resize(static_cast<std::size_t>(renderer->render(record, image)));
  // Any draw from the noise moves its state, so an unchanged state is taken as no noise drawn.
  return renderer->state().voice.rngState != noise;
}

}  // namespace

SoundCheck checkOverNoise(const Patch& patch, NumericMode vortMode) {
  const ScopedNumericMode kept(vortMode);
  SoundCheck result;
  std::vector<std::uint8_t> image;
  // Both start zeroed, so the first start and every later one are the same on each call.
  RngState points{};  // where the starting points are drawn from
  RngState start{};
  double meanSquare = 0;
  int renders = 0;
  try {
    for (; renders < kNoiseStarts; ++renders) {
      const bool noisy = patch.kind == PatchKind::Vort
                             ? renderFrom<VortRenderer>(patch.vort, start, image)
                             : renderFrom<MelkoRenderer>(patch.melko, start, image);
      const SoundLevels levels = measureImage(image);
      result.levels.peak = std::max(result.levels.peak, levels.peak);
      result.levels.clipped = std::max(result.levels.clipped, levels.clipped);
      result.levels.samples = levels.samples;
      meanSquare += levels.loudness * levels.loudness;
      result.noisy = noisy;
      if (!noisy) {
        // break skips the loop's increment, so counting here keeps renders at 1 for the mean
        // below.
        ++renders;
        break;
      }
      start = {RandomNext(points), RandomNext(points), RandomNext(points)};
    }
  } catch (const ProgramError& e) {
    result.error = e.what();
    return result;
  }
  result.rendered = true;
  // Root of the mean of squared loudnesses: 1000 and 2000 over two renders give sqrt(2500000),
  // about 1581.
  result.levels.loudness = std::sqrt(meanSquare / renders);
  return result;
}

namespace {

// Closed range from zero, so negative values fail too.
bool within(double value, double max) { return value >= 0.0 && value <= max; }

}  // namespace

bool fitsTheWindow(const Patch& patch) {
  TVORTStruct working = patch.vort;
  EnvelopePositions envelope;
  // A MELKO patch is checked in the VORT form it converts to, which also fills the envelope
  // positions.
  if (patch.kind == PatchKind::Melko) FillVORTStruct(patch.melko, working, envelope);
  const double filterMax = filterValueAt(kFilterUnitsMax);
  for (int k = 0; k < 4; ++k)
    if (!within(filterValue(working, k), filterMax)) return false;
  if (!within(working.fVal4, loopFallAt(kLoopFallMax)) ||
      !within(working.fVal5, volumeAt(kVolumeMax)) || !within(working.fVal6, echoAt(kEchoMax)) ||
      envelope.NoteHoldPos > kEnvelopeMax || envelope.NoteReleasePos > kEnvelopeMax)
    return false;
  try {
    // Only FloatError is caught; other exceptions reach the caller.
    checkRecordFitsTheWindow(working);
  } catch (const FloatError&) {
    return false;
  }
  return true;
}

}  // namespace vortsg
