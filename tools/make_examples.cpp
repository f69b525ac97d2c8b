// Writes the example patches: each one set up as positions of the window's
// controls, its volume set for its peak, saved as Save saves it.
//   make_examples DIR
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "random/ending.h"
#include "random/level.h"
#include "random/sound_check.h"
#include "random/window_settings.h"

namespace {

using namespace vortsg;

// The pitch of a note named as the note grid names it ("C-5", "F#6").
std::int16_t pitch(std::string_view name) {
  for (const auto& e : gridNotes())
    if (e.name == name) return static_cast<std::int16_t>(e.value);
  throw std::invalid_argument("no note " + std::string(name));
}

class Example {
 public:
  Example(std::string file, PatchKind kind, int peakDbfs)
      : file_(std::move(file)), kind_(kind), peak_(peakAtDbfs(peakDbfs)) {
    s_.loopFall = 1000;
    s_.stepP.fill(kHold);
  }

  Example& filter(double start, double base, int fallMs, double resonance) {
    s_.filter = {filterUnits(start), filterUnits(base), fallUnitsForMs(fallMs),
                 filterUnits(resonance)};
    return *this;
  }
  // The sequence as the note grid reads it, one word per step: a note name
  // starts the note ("C-5"), "~" after it glides to it, "!" accents it, and
  // "." holds the running note. Steps left out hold.
  Example& steps(std::string_view sequence) {
    std::istringstream words{std::string(sequence)};
    std::string word;
    for (int i = 0; words >> word; ++i) {
      if (i == kSteps)
        throw std::invalid_argument(file_ + ": more than " + std::to_string(kSteps) + " steps");
      if (word == ".") continue;
      const std::size_t flags = word.find_first_of("~!");
      s_.notes[i] = pitch(word.substr(0, flags));
      s_.stepP[i] = word.find('~') != std::string::npos ? kGlide : kNewNote;
      s_.stepA[i] = word.find('!') != std::string::npos;
    }
    for (int k = 1; k < kSteps; ++k)
      if (s_.stepP[k] == kHold) s_.notes[k] = s_.notes[k - 1];
    return *this;
  }
  Example& wave(WaveItem w) {
    s_.wave = w;
    return *this;
  }
  Example& echo(int position) {
    s_.echo = position;
    return *this;
  }
  Example& loops(std::uint8_t n) {
    s_.loops = n;
    return *this;
  }
  Example& strange(std::uint8_t first, std::uint8_t second = 0) {
    s_.strange = first;
    s_.strange2 = second;
    return *this;
  }
  // MELKO mode only.
  Example& flanger() {
    s_.flanger = true;
    return *this;
  }
  // Ends the sound with the step before this one (see endSoundAt), after
  // the filter and the sequence are set.
  Example& endsAt(int step) {
    endSoundAt(s_, kind_, step);
    return *this;
  }
  Example& envelope(int hold, int release) {
    s_.noteHold = hold;
    s_.noteRelease = release;
    return *this;
  }

  void write(const std::string& dir) const {
    WindowSettings levelled = s_;
    if (!setVolumeForPeak(levelled, kind_, peak_))
      throw std::runtime_error(file_ + " does not render");
    const Patch p = patchOf(levelled, kind_);
    const auto bytes = recordBytes(p);
    std::ofstream out(dir + "/" + file_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file_);
  }

 private:
  std::string file_;
  PatchKind kind_;
  int peak_;
  WindowSettings s_;
};

constexpr PatchKind V = PatchKind::Vort;
constexpr PatchKind M = PatchKind::Melko;

std::vector<Example> examples() {
  std::vector<Example> all;
  auto add = [&](std::string file, PatchKind kind, int peakDbfs) -> Example& {
    return all.emplace_back(std::move(file), kind, peakDbfs);
  };

  // Pickup/coin: two quick notes a fourth apart, the second ringing out.
  add("coin.vrt", V, -3).filter(0.9, 0.0, 35, 0.15).steps("B-6 E-7!").endsAt(3);
  add("coin.mlk", M, -3).filter(0.8, 0.0, 40, 0.2).steps("B-6 E-7").envelope(2000, 600).echo(150);

  // Laser/shoot: a high note falling in glides through a resonant sweep.
  add("laser.vrt", V, -3)
      .filter(1.0, 0.0, 60, 0.03)
      .steps("G-7 C-7~ F-6~ C-6~ G-5~")
      .wave(WaveItem::Square)
      .endsAt(5);
  add("zap.mlk", M, -3)
      .filter(1.0, 0.0, 200, 0.02)
      .steps("D-8 A-7~ D-7~ A-6~")
      .envelope(2000, 800)
      .endsAt(4);

  // Noise peaks higher from some points of its sequence than from others:
  // the peak set is the highest of a few, with the room drawn noisy sounds
  // leave above it.
  constexpr int kNoisePeak = -7;

  // Explosion: a bright crack of noise darkening into a rumble.
  add("explosion.vrt", V, kNoisePeak)
      .filter(0.2, 0.0, 300, 0.2)
      .steps("C-4")
      .wave(WaveItem::Noise)
      .endsAt(9);
  add("explosion.mlk", M, kNoisePeak)
      .filter(0.3, 0.0, 150, 0.25)
      .steps("C-4!")
      .wave(WaveItem::Noise)
      .flanger()
      .envelope(2200, 1000);

  // Hit/hurt.
  add("punch.vrt", V, kNoisePeak)
      .filter(0.6, 0.0, 40, 0.15)
      .steps("C-4")
      .wave(WaveItem::Noise)
      .endsAt(2);
  add("hurt.mlk", M, -3)
      .filter(0.7, 0.0, 45, 0.15)
      .steps("A-5 D-4~")
      .strange(0, 4)
      .envelope(2000, 1500)
      .endsAt(3);

  // Jump: a low note gliding up twice.
  add("jump.vrt", V, -3).filter(0.6, 0.0, 90, 0.1).steps("C-5 G-5~ C-6~").endsAt(4);
  add("jump.mlk", M, -3)
      .filter(0.5, 0.0, 300, 0.1)
      .steps("A-4 E-5~ A-5~")
      .envelope(2000, 1500)
      .endsAt(4);

  // Blip/select.
  add("blip.vrt", V, -4).filter(0.9, 0.0, 18, 0.2).steps("A-6");
  add("select.mlk", M, -4).filter(0.9, 0.0, 30, 0.2).steps("E-6 A-6").envelope(1200, 300);

  // Power-up: up a major chord.
  add("power-up.vrt", V, -3)
      .filter(0.5, 0.0, 600, 0.1)
      .steps("C-5 E-5~ G-5~ C-6~ E-6~ G-6~ C-7~ .")
      .strange(2)
      .endsAt(9);
  add("power-up.mlk", M, -3)
      .filter(0.5, 0.0, 600, 0.1)
      .steps("C-5 G-5~ C-6~ E-6~ G-6~ C-7~ . .")
      .envelope(2000, 1500)
      .endsAt(8);

  // Alarm/siren: two notes taking turns for two passes, sliding or beeping.
  add("siren.vrt", V, -5)
      .filter(0.2, 0.1, 200, 0.25)
      .steps("A-5 . . . D-6~ . . . A-5~ . . . D-6~")
      .strange(1)
      .loops(1);
  add("alarm.mlk", M, -5)
      .filter(0.3, 0.15, 150, 0.25)
      .steps("E-6 C-6 E-6 C-6 E-6 C-6 E-6 C-6 E-6 C-6 E-6 C-6 E-6 C-6 E-6 C-6")
      .envelope(2200, 600)
      .loops(1);

  // Musical phrases and arpeggios.
  add("melody.vrt", V, -4)
      .filter(0.35, 0.01, 150, 0.12)
      .steps("C-5! E-5 G-5 . A-5! G-5 E-5~ . D-5! E-5 F-5 D-5 C-5! . G-4 C-5~")
      .echo(250)
      .loops(1);
  add("tune.mlk", M, -4)
      .filter(0.4, 0.01, 180, 0.15)
      .steps("A-5! C-6 E-6 D-6~ C-6! . A-5 G-5 A-5! C-6 D-6 E-6~ G-6! . E-6 A-6~")
      .envelope(2300, 1000)
      .flanger()
      .loops(1);
  // C, A minor, F and G, each chord up its root, third, fifth and octave.
  add("arpeggio.vrt", V, -4)
      .filter(0.45, 0.004, 50, 0.12)
      .steps("C-5! E-5 G-5 C-6 A-4! C-5 E-5 A-5 F-4! A-4 C-5 F-5 G-4! B-4 D-5 G-5")
      .echo(200)
      .loops(1);
  // A minor, F, C and G, up and down.
  add("arpeggio.mlk", M, -4)
      .filter(0.45, 0.004, 60, 0.12)
      .steps("A-5! C-6 E-6 C-6 F-5! A-5 C-6 A-5 C-5! E-5 G-5 E-5 G-5! B-5 D-6 B-5")
      .envelope(1500, 800)
      .loops(1);
  // A bass line with accents and slides.
  add("acid-bass.vrt", V, -3)
      .filter(0.12, 0.0005, 70, 0.04)
      .steps("C-3! C-3 C-4~ C-3 D#3! C-3 G-3~ C-3 C-3! A#3 C-3 G-3~ F-3! C-3 D#3~ C-3")
      .loops(1);
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples DIR\n");
    return 2;
  }
  try {
    for (const Example& e : examples()) e.write(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_examples: %s\n", e.what());
    return 1;
  }
  return 0;
}
