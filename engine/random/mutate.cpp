#include "random/mutate.h"

#include <algorithm>

#include "random/randomize.h"
#include "random/seed_stream.h"
#include "random/sound_check.h"
#include "random/sound_figures.h"
#include "random/window_settings.h"

namespace vortsg {
namespace {

constexpr int kTries = 8;  // the moves halve every second try

// Small moves of positions: a share of the value plus a few steps, both
// divided by 2^shift.
class Mover {
 public:
  Mover(SeedStream& stream, int shift) : rng_(stream), shift_(shift) {}

  int move(int position, int percent, int steps, int max) {
    const std::int64_t share = std::int64_t{position} * rng_.between(-percent, percent) / 100;
    const std::int64_t delta = (share + rng_.between(-steps, steps)) / (std::int64_t{1} << shift_);
    return static_cast<int>(std::clamp<std::int64_t>(position + delta, 0, max));
  }
  // Moves the distance of a filter fall from 1, which sets its decay time.
  int moveFall(int units) {
    const int speed = kFilterUnitsPerOne - units;
    if (speed < 0) return units;  // a rising filter stays as it is
    return kFilterUnitsPerOne - move(speed, 20, 2, kFilterUnitsPerOne);
  }
  // One or two semitones up or down, fewer on smaller moves.
  int semitones() {
    const int k = rng_.between(1, 2) >> shift_;
    return rng_.chance(50) ? k : -k;
  }
  int between(int lo, int hi) { return rng_.between(lo, hi); }

 private:
  SeedStream& rng_;
  int shift_;
};

// Moves the note of a step that plays one (and the held steps after it) by
// a semitone or two along the note table; notes off the table stay.
void moveNote(TVORTStruct& r, int step, int semitones) {
  const int index = NearestNote(gridNotes(), r.notes[step]);
  if (index < kFirstGridNote || index > kLastGridNote || semitones == 0) return;
  const std::int16_t old = r.notes[step];
  const auto moved =
      static_cast<std::int16_t>(gridNotes()[static_cast<std::size_t>(std::clamp(
                                                index + semitones, kFirstGridNote, kLastGridNote))]
                                    .value);
  r.notes[step] = moved;
  for (int s = step + 1; s < kSteps && r.stepP[s] > 1 && r.notes[s] == old; ++s) r.notes[s] = moved;
}

// What a move keeps.
struct Keep {
  bool melko = false;
  bool noEcho = false;  // an echo that is off stays off
};

void moveValues(TVORTStruct& r, EnvelopePositions& envelope, Keep keep, Mover& m) {
  setFilterValue(r, kStartFilter,
                 filterValueAt(m.move(filterUnitsOf(r.fVal0), 20, 50, kFilterUnitsMax)));
  setFilterValue(r, kFilterBase,
                 filterValueAt(m.move(filterUnitsOf(r.fVal1), 20, 20, kFilterUnitsMax)));
  setFilterValue(r, kFilterFall, filterValueAt(m.moveFall(filterUnitsOf(r.fVal2))));
  setFilterValue(r, kResonance,
                 filterValueAt(m.move(filterUnitsOf(r.fVal3), 15, 200, kFilterUnitsMax)));
  r.fVal5 = volumeAt(m.move(volumePositionOf(r.fVal5), 15, 10, kVolumeMax));
  const int echo = m.move(echoPositionOf(r.fVal6), 0, 50, kEchoMax);
  if (!keep.noEcho || echoPositionOf(r.fVal6) != 0) r.fVal6 = echoAt(echo);
  const int notes = m.between(1, 3);
  for (int i = 0; i < notes; ++i) {
    const int step = m.between(0, kSteps - 1);
    if (step == 0 || r.stepP[step] <= 1) moveNote(r, step, m.semitones());
  }
  if (keep.melko) {
    envelope.NoteHoldPos =
        static_cast<std::uint16_t>(m.move(envelope.NoteHoldPos, 10, 20, kEnvelopeMax));
    envelope.NoteReleasePos =
        static_cast<std::uint16_t>(m.move(envelope.NoteReleasePos, 10, 20, kEnvelopeMax));
  }
}

Patch moved(const Patch& patch, Mover& m, bool ends) {
  Patch result = patch;
  if (patch.kind == PatchKind::Vort) {
    EnvelopePositions unused;
    moveValues(result.vort, unused, {.noEcho = ends}, m);
    return result;
  }
  ScopedNumericMode startUp(NumericMode::StartUp);
  TVORTStruct working{};
  EnvelopePositions envelope;
  FillVORTStruct(patch.melko, working, envelope);
  moveValues(working, envelope, {.melko = true, .noEcho = ends}, m);
  FillMELKOStruct(working, envelope, result.melko);
  return result;
}

bool sounds(const SoundCheck& c) {
  return c.rendered && c.levels.peak >= kAudiblePeak && c.levels.clippedAtMost(kMaxClippedPerMille);
}

}  // namespace

Patch mutatePatch(const Patch& patch, std::uint64_t seed) {
  SoundProbe probe;
  const SoundCheck before = probe.check(patch);
  const bool ends = before.rendered && endsBeforeItsEnd(probe.image());
  SeedStream stream(seed);
  for (int t = 0; t < kTries; ++t) {
    Mover m(stream, t / 2);
    const Patch candidate = moved(patch, m, ends);
    const SoundCheck after = probe.check(candidate);
    if (!before.rendered || (after.rendered && (!sounds(before) || sounds(after)) &&
                             (!ends || endsBeforeItsEnd(probe.image()))))
      return candidate;
  }
  return patch;
}

}  // namespace vortsg
