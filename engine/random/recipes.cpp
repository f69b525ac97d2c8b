#include "random/recipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "random/ending.h"
#include "random/sound_check.h"
#include "sound/primitives.h"

namespace vortsg {
namespace {

// Note-table rows (octave * 12 + semitone) Randomize plays: C-2 to D-8.
constexpr int kLowestNote = 24;
constexpr int kHighestNote = kLastGridNote;

struct Range {
  int lo, hi;
};

// Positions of the loop-fall, volume and echo sliders for a value.
constexpr int position(double value) { return static_cast<int>(value * 1000 + 0.5); }

std::int16_t pitchOf(int note) {
  return static_cast<std::int16_t>(
      gridNotes()[static_cast<std::size_t>(std::clamp(note, kLowestNote, kHighestNote))].value);
}

// A chord or scale as semitones above its root.
using Tones = std::span<const int>;
constexpr int kMajorTriad[] = {0, 4, 7};
constexpr int kMinorTriad[] = {0, 3, 7};
constexpr int kSus4Triad[] = {0, 5, 7};
constexpr Tones kTriads[] = {kMajorTriad, kMinorTriad, kSus4Triad};
constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinorScale[] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMajorPentatonic[] = {0, 2, 4, 7, 9};
constexpr int kMinorPentatonic[] = {0, 3, 5, 7, 10};
constexpr Tones kScales[] = {kMajorScale, kMinorScale, kMajorPentatonic, kMinorPentatonic};

// Semitones of degree d of a scale, counting on into higher octaves.
int semitonesOf(Tones scale, int degree) {
  const int size = static_cast<int>(scale.size());
  return 12 * (degree / size) + scale[static_cast<std::size_t>(degree % size)];
}

// The draws every recipe shares.
class Sketch {
 public:
  Sketch(SeedStream& stream, PatchKind kind) : rng_(stream), kind_(kind) {
    s_.loopFall = position(1.0);
    s_.stepP.fill(kHold);
  }

  SeedStream& rng() { return rng_; }

  // A held step shows, and glides on from, the note it holds.
  WindowSettings finished() {
    for (std::size_t step = 1; step < kSteps; ++step)
      if (s_.stepP[step] == kHold) s_.notes[step] = s_.notes[step - 1];
    return s_;
  }
  bool melko() const { return kind_ == PatchKind::Melko; }
  WindowSettings& settings() { return s_; }

  int in(Range r) { return rng_.between(r.lo, r.hi); }
  bool chance(int percent) { return rng_.chance(percent); }

  void note(int step, int note, std::uint8_t flag = kNewNote) {
    s_.notes[static_cast<std::size_t>(step)] = pitchOf(note);
    s_.stepP[static_cast<std::size_t>(step)] = flag;
  }
  void accent(int step) { s_.stepA[static_cast<std::size_t>(step)] = 1; }

  // The filter start drawn evenly in octaves (for sounds that vary in
  // brightness), up to what an ending tone reaches (see endSoundAt).
  void brightness(double lowest, double highest) {
    const double top = std::log2(std::min(highest, endingFilterReach(kind_)) / lowest);
    constexpr int kLevels = 1000;
    s_.filter[kStartFilter] = filterUnits(lowest * std::exp2(top * in({0, kLevels}) / kLevels));
  }
  // Start and base in filter units, the fall as the start's decay time.
  void filter(Range start, Range base, Range fallMs, Range resonance) {
    s_.filter[kStartFilter] = in(start);
    s_.filter[kFilterBase] = in(base);
    s_.filter[kFilterFall] = fallUnitsForMs(in(fallMs));
    s_.filter[kResonance] = in(resonance);
  }
  // See endSoundAt.
  void endAt(int step) { endSoundAt(s_, kind_, step); }
  void loopFall(Range r) { s_.loopFall = in(r); }
  void loops(Range r) { s_.loops = static_cast<std::uint8_t>(in(r)); }
  void echo(int percent, Range r) { s_.echo = chance(percent) ? in(r) : 0; }
  void wave(WaveItem item) { s_.wave = item; }
  // The sawtooth (VORT) or square (MELKO) mostly, sometimes the shaped
  // wave in VORT mode, whose MELKO form is mostly a constant offset.
  void toneWave(int shapedPercent) {
    s_.wave = !melko() && chance(shapedPercent) ? WaveItem::Square : WaveItem::Saw;
  }
  void strange(int percent, Range r) {
    if (chance(percent)) s_.strange = static_cast<std::uint8_t>(in(r));
  }
  void envelope(Range hold, Range release) {
    if (!melko()) return;
    s_.noteHold = in(hold);
    s_.noteRelease = in(release);
  }
  void flanger(int percent) { s_.flanger = melko() && chance(percent); }
  void comb(int percent, Range delay) {
    if (melko() && chance(percent)) s_.strange2 = static_cast<std::uint8_t>(in(delay));
  }

 private:
  SeedStream& rng_;
  PatchKind kind_;
  WindowSettings s_{};
};

// The one-shot effects end within a few steps (see endSoundAt); they
// play no echo, whose repeats would outlast the pass.

// A quick rise to a second note, ringing out.
void pickup(Sketch& d) {
  d.toneWave(30);
  const int first = d.in({60, 92});
  constexpr int kIntervals[] = {4, 5, 7, 12};
  d.note(0, first);
  d.note(1, first + d.rng().pick(kIntervals), kGlide);
  d.filter({0, 0}, {0, 0}, {40, 150}, {filterUnits(0.02), filterUnits(0.3)});
  d.brightness(0.01, 1.0);
  d.strange(20, {1, 8});
  d.envelope({1500, 2500}, {500, 1000});
  d.endAt(d.in({3, 5}));
}

// A high note falling in a chain of glides through a resonant sweep.
void laser(Sketch& d) {
  d.toneWave(50);
  int n = d.in({64, 98});
  d.note(0, n);
  const int glides = d.in({1, 3});
  for (int step = 1; step <= glides; ++step) {
    n -= d.in({4, 12});
    d.note(step, n, kGlide);
  }
  d.filter({0, 0}, {0, 0}, {30, 150}, {filterUnits(0.005), filterUnits(0.1)});
  d.brightness(0.002, 1.0);
  d.strange(30, {1, 16});
  d.envelope({1500, 2500}, {500, 1000});
  d.endAt(glides + 1);
}

// A noise burst darkening into a rumble, sometimes with a second, darker
// blast.
void explosion(Sketch& d) {
  d.wave(WaveItem::Noise);
  d.note(0, 48);
  int end = d.in({5, 10});
  int lastBlast = 0;
  if (d.chance(40)) {
    lastBlast = d.in({2, 4});
    d.note(lastBlast, 48);
    d.accent(lastBlast);
    end = std::max(end, lastBlast + 4);
  }
  d.filter({filterUnits(0.04), filterUnits(0.35)}, {0, 0}, {60, 160},
           {filterUnits(0.1), filterUnits(0.4)});
  // Within six to eight times its fall the noise sinks below hearing into a
  // slow wander of the offset, which trimming at the same level may still
  // keep: the sound ends soon after.
  const double fallSamples = static_cast<double>(kFilterUnitsPerOne) /
                             (kFilterUnitsPerOne - d.settings().filter[kFilterFall]);
  end = std::min(end, lastBlast + 1 + static_cast<int>(std::ceil(6 * fallSamples / kStepSamples)));
  d.flanger(30);
  d.comb(20, {2, 6});
  d.envelope({2000, 2500}, {800, 1000});
  d.endAt(end);
}

// A short thud: mostly noise, sometimes a low tone dropping fast.
void hit(Sketch& d) {
  const bool noise = d.chance(75);
  if (noise) {
    d.wave(WaveItem::Noise);
    d.note(0, 48);
  } else {
    d.toneWave(40);
    const int n = d.in({55, 70});
    d.note(0, n);
    d.note(1, n - d.in({7, 19}), kGlide);
  }
  // Noise fades a little more slowly and rings less than a tone: a burst
  // much shorter than the 50 ms its loudness is measured over, or a narrow
  // band, peaks far above its loudness.
  if (noise)
    d.filter({filterUnits(0.1), filterUnits(0.9)}, {0, 0}, {20, 60},
             {filterUnits(0.03), filterUnits(0.2)});
  else
    d.filter({filterUnits(0.1), filterUnits(0.9)}, {0, 0}, {10, 40},
             {filterUnits(0.05), filterUnits(0.3)});
  d.comb(30, {2, 12});
  d.envelope({800, 2000}, {400, 1000});
  d.endAt(2);
}

// A low note gliding up once or twice, its filter open while it rises.
void jump(Sketch& d) {
  d.toneWave(30);
  int n = d.in({55, 67});
  d.note(0, n);
  n += d.in({7, 14});
  d.note(1, n, kGlide);
  const bool twice = d.chance(70);
  if (twice) d.note(2, n + d.in({3, 7}), kGlide);
  d.filter({filterUnits(0.5), filterUnits(1.0)}, {0, 0}, {500, 1500},
           {filterUnits(0.02), filterUnits(0.15)});
  d.envelope({1500, 2500}, {500, 1000});
  d.endAt(twice ? 4 : 3);
}

// One very short note, sometimes a quick second one.
void blip(Sketch& d) {
  d.toneWave(30);
  const int n = d.in({72, 90});
  d.note(0, n);
  const bool second = d.chance(30);
  if (second) {
    constexpr int kIntervals[] = {-12, -7, -5, 5, 7, 12};
    d.note(1, n + d.rng().pick(kIntervals), kGlide);
  }
  d.filter({filterUnits(0.2), filterUnits(1.0)}, {0, 0}, {20, 60},
           {filterUnits(0.05), filterUnits(0.3)});
  d.envelope({600, 1800}, {100, 600});
  d.endAt(second ? 2 : 1);
}

// A chain of rising glides through a chord, its filter open as it rises.
void powerUp(Sketch& d) {
  d.toneWave(30);
  const int root = d.in({55, 67});
  const Tones chord = d.rng().pick(kTriads);
  const int count = d.in({4, 8});
  for (int i = 0; i < count; ++i)
    d.note(i, root + semitonesOf(chord, i), i > 0 ? kGlide : kNewNote);
  d.filter({filterUnits(0.4), filterUnits(1.0)}, {0, 0}, {800, 2000},
           {filterUnits(0.03), filterUnits(0.2)});
  d.strange(30, {1, 8});
  d.envelope({1500, 2500}, {500, 1000});
  d.endAt(count + 1);
}

// Two notes taking turns for the whole pass: gliding (siren) or switching
// (alarm).
void alarm(Sketch& d) {
  d.toneWave(40);
  const int low = d.in({67, 84});
  const int high = low + d.in({3, 7});
  const bool siren = d.chance(50);
  constexpr int kTurns[] = {1, 2, 4};  // steps per note
  const int turn = d.rng().pick(kTurns);
  for (int step = 0; step < kSteps; ++step) {
    const int n = (step / turn) % 2 == 0 ? low : high;
    if (step == 0)
      d.note(step, n);
    else if (step % turn == 0)
      d.note(step, n, siren ? kGlide : kNewNote);
  }
  d.filter({filterUnits(0.1), filterUnits(0.5)}, {filterUnits(0.02), filterUnits(0.2)}, {50, 300},
           {filterUnits(0.1), filterUnits(0.4)});
  d.loops({0, 1});
  d.strange(40, {1, 12});
  d.flanger(30);
  d.envelope({1200, 2500}, {200, 1000});
}

// A melody of sixteen steps in a scale: new notes, held notes and glides,
// some of them accented.
void phrase(Sketch& d) {
  d.toneWave(30);
  const Tones scale = d.rng().pick(kScales);
  const int root = d.in({60, 72});
  const int size = static_cast<int>(scale.size());
  int degree = size;  // start in the middle of two octaves
  for (int step = 0; step < kSteps; ++step) {
    const int roll = step == 0 ? 0 : d.in({0, 99});
    if (roll >= 60 && roll < 80) continue;  // held
    if (step > 0) degree = std::clamp(degree + d.in({-2, 2}), 0, 2 * size);
    d.note(step, root - 12 + semitonesOf(scale, degree), roll < 80 ? kNewNote : kGlide);
    if (roll < 80 && d.chance(25)) d.accent(step);
  }
  d.filter({filterUnits(0.2), filterUnits(0.6)}, {filterUnits(0.005), filterUnits(0.05)}, {60, 250},
           {filterUnits(0.05), filterUnits(0.3)});
  d.loopFall({position(0.995), position(1.0)});
  d.echo(60, {position(0.1), position(0.35)});
  d.loops({0, 1});
  d.flanger(20);
  d.envelope({800, 2500}, {300, 1500});
}

// Chord tones one per step, through one, two or four chords.
void arpeggio(Sketch& d) {
  d.toneWave(30);
  const Tones scale = d.rng().pick(std::span(kScales).first(2));
  const int root = d.in({55, 67});
  // Chord roots as scale degrees, one progression per row.
  constexpr int kProgressions[][4] = {{0, 0, 0, 0}, {0, 0, 4, 4}, {0, 0, 3, 3},
                                      {5, 3, 0, 4}, {0, 5, 3, 4}, {0, 3, 4, 0}};
  const auto& progression = d.rng().pick(kProgressions);
  // Chord tones (0, 1, 2 and the octave 3) in the order they are played.
  constexpr int kPatterns[][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 1, 2, 1}, {0, 2, 1, 3}};
  const auto& pattern = d.rng().pick(kPatterns);
  for (int step = 0; step < kSteps; ++step) {
    const int chordRoot = progression[step / 4];
    const int tone = pattern[step % 4];
    const int degree = tone == 3 ? chordRoot + 7 : chordRoot + 2 * tone;
    d.note(step, root + semitonesOf(scale, degree));
    if (step % 4 == 0) d.accent(step);
  }
  d.filter({filterUnits(0.3), filterUnits(0.8)}, {filterUnits(0.002), filterUnits(0.02)}, {30, 90},
           {filterUnits(0.05), filterUnits(0.25)});
  d.loopFall({position(0.995), position(1.0)});
  d.echo(50, {position(0.1), position(0.3)});
  d.loops({0, 1});
  d.envelope({600, 2000}, {200, 1200});
}

}  // namespace

Candidate candidateOf(Category category, PatchKind kind, SeedStream& stream) {
  Sketch d(stream, kind);
  switch (category) {
    case Category::Pickup:
      pickup(d);
      break;
    case Category::Laser:
      laser(d);
      break;
    case Category::Explosion:
      explosion(d);
      break;
    case Category::Hit:
      hit(d);
      break;
    case Category::Jump:
      jump(d);
      break;
    case Category::Blip:
      blip(d);
      break;
    case Category::PowerUp:
      powerUp(d);
      break;
    case Category::Alarm:
      alarm(d);
      break;
    case Category::Phrase:
      phrase(d);
      break;
    case Category::Arpeggio:
      arpeggio(d);
      break;
  }
  return {d.finished()};
}

}  // namespace vortsg
