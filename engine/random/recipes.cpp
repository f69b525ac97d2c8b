#include "random/recipes.h"

#include <algorithm>
#include <array>

#include "random/sound_check.h"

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

  // Start and base in filter units, the fall as the start's decay time.
  void filter(Range start, Range base, Range fallMs, Range resonance) {
    s_.filter[kStartFilter] = in(start);
    s_.filter[kFilterBase] = in(base);
    s_.filter[kFilterFall] = fallUnitsForMs(in(fallMs));
    s_.filter[kResonance] = in(resonance);
  }
  // The peak level the volume is set for, drawn in dBFS.
  void peak(Range dBFS) { peak_ = in({peakAtDbfs(dBFS.lo), peakAtDbfs(dBFS.hi)}); }
  int peak() const { return peak_; }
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
  int peak_ = 0;
};

// Two quick rising notes, the second ringing out.
void pickup(Sketch& d) {
  d.peak({-6, -2});
  d.toneWave(30);
  const int first = d.in({76, 86});
  constexpr int kIntervals[] = {4, 5, 7, 12};
  d.note(0, first);
  d.note(1, first + d.rng().pick(kIntervals));
  d.filter({filterUnits(0.5), filterUnits(1.0)}, {0, filterUnits(0.0005)}, {20, 45},
           {filterUnits(0.08), filterUnits(0.3)});
  d.loopFall({position(0.97), position(1.0)});
  d.echo(30, {position(0.1), position(0.2)});
  d.strange(20, {1, 8});
  d.envelope({1200, 2200}, {200, 800});
}

// A high note falling in a chain of glides through a resonant sweep.
void laser(Sketch& d) {
  d.peak({-6, -2});
  d.toneWave(50);
  int n = d.in({84, 96});
  d.note(0, n);
  const int glides = d.in({2, 4});
  for (int step = 1; step <= glides; ++step) {
    n -= d.in({4, 10});
    d.note(step, n, kGlide);
  }
  d.filter({filterUnits(0.6), filterUnits(1.0)}, {0, filterUnits(0.001)}, {40, 100},
           {filterUnits(0.01), filterUnits(0.08)});
  d.echo(50, {position(0.15), position(0.4)});
  d.strange(30, {1, 16});
}

// A long noise burst darkening into a rumble, sometimes with a second blast.
void explosion(Sketch& d) {
  d.peak({-4, -1});
  d.wave(WaveItem::Noise);
  d.note(0, 48);
  if (d.chance(40)) {
    const int step = d.in({2, 5});
    d.note(step, 48);
    if (d.chance(50)) d.accent(step);
  }
  d.filter({filterUnits(0.04), filterUnits(0.35)}, {0, filterUnits(0.0005)}, {200, 500},
           {filterUnits(0.1), filterUnits(0.4)});
  d.echo(40, {position(0.1), position(0.3)});
  d.flanger(30);
  d.comb(20, {2, 6});
}

// A short thud: noise, or a low tone dropping fast.
void hit(Sketch& d) {
  d.peak({-5, -1});
  if (d.chance(50)) {
    d.wave(WaveItem::Noise);
    d.note(0, 48);
  } else {
    d.toneWave(40);
    const int n = d.in({55, 70});
    d.note(0, n);
    d.note(1, n - d.in({7, 19}), kGlide);
  }
  d.filter({filterUnits(0.3), filterUnits(0.9)}, {0, filterUnits(0.0005)}, {15, 45},
           {filterUnits(0.05), filterUnits(0.3)});
  d.echo(20, {position(0.1), position(0.2)});
  d.comb(30, {2, 12});
}

// A low note gliding up once or twice.
void jump(Sketch& d) {
  d.peak({-6, -2});
  d.toneWave(30);
  int n = d.in({55, 67});
  d.note(0, n);
  n += d.in({7, 14});
  d.note(1, n, kGlide);
  if (d.chance(70)) d.note(2, n + d.in({3, 7}), kGlide);
  d.filter({filterUnits(0.4), filterUnits(0.9)}, {0, filterUnits(0.001)}, {50, 100},
           {filterUnits(0.05), filterUnits(0.25)});
}

// One very short note, sometimes two.
void blip(Sketch& d) {
  d.peak({-7, -3});
  d.toneWave(30);
  const int n = d.in({72, 90});
  d.note(0, n);
  if (d.chance(30)) {
    constexpr int kIntervals[] = {-12, -7, -5, 5, 7, 12};
    d.note(1, n + d.rng().pick(kIntervals));
  }
  d.filter({filterUnits(0.5), filterUnits(1.0)}, {0, filterUnits(0.0003)}, {12, 35},
           {filterUnits(0.1), filterUnits(0.3)});
  d.envelope({600, 1800}, {100, 600});
}

// A rising arpeggio, or a chain of rising glides, through a chord.
void powerUp(Sketch& d) {
  d.peak({-6, -2});
  d.toneWave(30);
  const int root = d.in({55, 67});
  const Tones chord = d.rng().pick(kTriads);
  const int count = d.in({4, 8});
  const bool glides = d.chance(35);
  for (int i = 0; i < count; ++i)
    d.note(i, root + semitonesOf(chord, i), i > 0 && glides ? kGlide : kNewNote);
  d.filter({filterUnits(0.4), filterUnits(0.9)}, {filterUnits(0.002), filterUnits(0.02)}, {60, 200},
           {filterUnits(0.05), filterUnits(0.2)});
  d.loopFall({position(0.99), position(1.0)});
  d.echo(50, {position(0.1), position(0.35)});
  d.strange(30, {1, 8});
  d.envelope({1500, 2500}, {500, 1500});
}

// Two notes taking turns for the whole pass: gliding (siren) or switching
// (alarm).
void alarm(Sketch& d) {
  d.peak({-9, -4});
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
  d.peak({-8, -3});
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
  d.peak({-8, -3});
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
  return {d.finished(), d.peak()};
}

}  // namespace vortsg
