// Writes the example patches: each one set up as positions of the window's
// controls, its volume set for its peak, saved as Save saves it.
//   make_examples DIR
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// One step of a sequence: a note name ("" holds the running note), and the
// flags: "" starts the note, "g" glides to it, "a" starts it accented.
struct Step {
  std::string_view note;
  std::string_view flags = "";
};

class Example {
 public:
  Example(std::string file, PatchKind kind, int peakDbfs)
      : file_(std::move(file)), kind_(kind), peak_(peakAtDbfs(peakDbfs)) {
    s.loopFall = 1000;
    s.stepP.fill(kHold);
  }

  WindowSettings s;

  Example& filter(double start, double base, int fallMs, double resonance) {
    s.filter = {filterUnits(start), filterUnits(base), fallUnitsForMs(fallMs),
                filterUnits(resonance)};
    return *this;
  }
  Example& steps(std::initializer_list<Step> steps) {
    int i = 0;
    for (const Step& st : steps) {
      if (!st.note.empty()) {
        s.notes[i] = pitch(st.note);
        s.stepP[i] = st.flags.find('g') != std::string_view::npos ? kGlide : kNewNote;
        s.stepA[i] = st.flags.find('a') != std::string_view::npos;
      }
      ++i;
    }
    for (int k = 1; k < kSteps; ++k)
      if (s.stepP[k] == kHold) s.notes[k] = s.notes[k - 1];
    return *this;
  }

  void write(const std::string& dir, SoundProbe& probe) const {
    WindowSettings levelled = s;
    if (!setVolumeForPeak(levelled, kind_, peak_, probe))
      throw std::runtime_error(file_ + " does not render");
    const Patch p = patchOf(levelled, kind_);
    const auto bytes = kind_ == PatchKind::Vort ? recordBytes(p.vort) : recordBytes(p.melko);
    std::ofstream out(dir + "/" + file_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file_);
  }

 private:
  std::string file_;
  PatchKind kind_;
  int peak_;
};

constexpr PatchKind V = PatchKind::Vort;
constexpr PatchKind M = PatchKind::Melko;

std::vector<Example> examples() {
  std::vector<Example> all;
  auto add = [&](std::string file, PatchKind kind, int peakDbfs) -> Example& {
    return all.emplace_back(std::move(file), kind, peakDbfs);
  };

  // Pickup/coin: two quick notes a fourth apart, the second ringing out.
  add("coin.vrt", V, -3).filter(0.9, 0.0001, 35, 0.15).steps({{"B-6"}, {"E-7"}});
  {
    Example& e = add("coin.mlk", M, -3).filter(0.8, 0.0, 40, 0.2).steps({{"B-6"}, {"E-7"}});
    e.s.noteHold = 2000;
    e.s.noteRelease = 600;
    e.s.echo = 150;
  }

  // Laser/shoot: a high note falling in glides through a resonant sweep.
  {
    Example& e = add("laser.vrt", V, -3)
                     .filter(1.0, 0.0005, 60, 0.03)
                     .steps({{"G-7"}, {"C-7", "g"}, {"F-6", "g"}, {"C-6", "g"}, {"G-5", "g"}});
    e.s.wave = WaveItem::Square;
    e.s.echo = 300;
  }
  {
    Example& e = add("zap.mlk", M, -3)
                     .filter(1.0, 0.0005, 50, 0.02)
                     .steps({{"D-8"}, {"A-7", "g"}, {"D-7", "g"}, {"A-6", "g"}});
    e.s.echo = 250;
  }

  // Explosion: a bright crack of noise darkening into a rumble.
  {
    Example& e = add("explosion.vrt", V, -2).filter(0.2, 0.0002, 300, 0.2).steps({{"C-4", "a"}});
    e.s.wave = WaveItem::Noise;
    e.s.echo = 200;
  }
  {
    Example& e = add("explosion.mlk", M, -2).filter(0.3, 0.0003, 450, 0.25).steps({{"C-4", "a"}});
    e.s.wave = WaveItem::Noise;
    e.s.flanger = true;
  }

  // Hit/hurt.
  {
    Example& e = add("punch.vrt", V, -2).filter(0.6, 0.0, 25, 0.3).steps({{"C-4", "a"}});
    e.s.wave = WaveItem::Noise;
  }
  {
    Example& e =
        add("hurt.mlk", M, -3).filter(0.7, 0.0002, 45, 0.15).steps({{"A-5"}, {"D-4", "g"}});
    e.s.strange2 = 4;
  }

  // Jump: a low note gliding up twice.
  add("jump.vrt", V, -3).filter(0.6, 0.0005, 90, 0.1).steps({{"C-5"}, {"G-5", "g"}, {"C-6", "g"}});
  add("jump.mlk", M, -3).filter(0.5, 0.0005, 100, 0.1).steps({{"A-4"}, {"E-5", "g"}, {"A-5", "g"}});

  // Blip/select.
  add("blip.vrt", V, -4).filter(0.9, 0.0, 18, 0.2).steps({{"A-6"}});
  {
    Example& e = add("select.mlk", M, -4).filter(0.9, 0.0, 30, 0.2).steps({{"E-6"}, {"A-6"}});
    e.s.noteHold = 1200;
    e.s.noteRelease = 300;
  }

  // Power-up: up a major chord.
  {
    Example& e = add("power-up.vrt", V, -3)
                     .filter(0.5, 0.005, 120, 0.1)
                     .steps({{"C-5"}, {"E-5"}, {"G-5"}, {"C-6"}, {"E-6"}, {"G-6"}, {"C-7"}});
    e.s.strange = 2;
    e.s.echo = 250;
  }
  {
    Example& e =
        add("power-up.mlk", M, -3)
            .filter(0.5, 0.005, 150, 0.1)
            .steps({{"C-5"}, {"G-5", "g"}, {"C-6", "g"}, {"E-6", "g"}, {"G-6", "g"}, {"C-7", "g"}});
    e.s.echo = 200;
  }

  // Alarm/siren: two notes taking turns for two passes, sliding or beeping.
  {
    Example& e = add("siren.vrt", V, -5)
                     .filter(0.2, 0.1, 200, 0.25)
                     .steps({{"A-5"},
                             {},
                             {},
                             {},
                             {"D-6", "g"},
                             {},
                             {},
                             {},
                             {"A-5", "g"},
                             {},
                             {},
                             {},
                             {"D-6", "g"}});
    e.s.strange = 1;
    e.s.loops = 1;
  }
  {
    Example& e = add("alarm.mlk", M, -5)
                     .filter(0.3, 0.15, 150, 0.25)
                     .steps({{"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"}});
    e.s.noteHold = 2200;
    e.s.noteRelease = 600;
    e.s.loops = 1;
  }

  // Musical phrases and arpeggios.
  {
    Example& e = add("melody.vrt", V, -4)
                     .filter(0.35, 0.01, 150, 0.12)
                     .steps({{"C-5", "a"},
                             {"E-5"},
                             {"G-5"},
                             {},
                             {"A-5", "a"},
                             {"G-5"},
                             {"E-5", "g"},
                             {},
                             {"D-5", "a"},
                             {"E-5"},
                             {"F-5"},
                             {"D-5"},
                             {"C-5", "a"},
                             {},
                             {"G-4"},
                             {"C-5", "g"}});
    e.s.echo = 250;
    e.s.loops = 1;
  }
  {
    Example& e = add("tune.mlk", M, -4)
                     .filter(0.4, 0.01, 180, 0.15)
                     .steps({{"A-5", "a"},
                             {"C-6"},
                             {"E-6"},
                             {"D-6", "g"},
                             {"C-6", "a"},
                             {},
                             {"A-5"},
                             {"G-5"},
                             {"A-5", "a"},
                             {"C-6"},
                             {"D-6"},
                             {"E-6", "g"},
                             {"G-6", "a"},
                             {},
                             {"E-6"},
                             {"A-6", "g"}});
    e.s.noteHold = 2300;
    e.s.noteRelease = 1000;
    e.s.flanger = true;
    e.s.loops = 1;
  }
  {
    // C, A minor, F and G, each chord up its root, third, fifth and octave.
    Example& e = add("arpeggio.vrt", V, -4)
                     .filter(0.45, 0.004, 50, 0.12)
                     .steps({{"C-5", "a"},
                             {"E-5"},
                             {"G-5"},
                             {"C-6"},
                             {"A-4", "a"},
                             {"C-5"},
                             {"E-5"},
                             {"A-5"},
                             {"F-4", "a"},
                             {"A-4"},
                             {"C-5"},
                             {"F-5"},
                             {"G-4", "a"},
                             {"B-4"},
                             {"D-5"},
                             {"G-5"}});
    e.s.echo = 200;
    e.s.loops = 1;
  }
  {
    // A minor, F, C and G, up and down.
    Example& e = add("arpeggio.mlk", M, -4)
                     .filter(0.45, 0.004, 60, 0.12)
                     .steps({{"A-5", "a"},
                             {"C-6"},
                             {"E-6"},
                             {"C-6"},
                             {"F-5", "a"},
                             {"A-5"},
                             {"C-6"},
                             {"A-5"},
                             {"C-5", "a"},
                             {"E-5"},
                             {"G-5"},
                             {"E-5"},
                             {"G-5", "a"},
                             {"B-5"},
                             {"D-6"},
                             {"B-5"}});
    e.s.noteHold = 1500;
    e.s.noteRelease = 800;
    e.s.loops = 1;
  }
  {
    // A bass line with accents and slides.
    Example& e = add("acid-bass.vrt", V, -3)
                     .filter(0.12, 0.0005, 70, 0.04)
                     .steps({{"C-3", "a"},
                             {"C-3"},
                             {"C-4", "g"},
                             {"C-3"},
                             {"D#3", "a"},
                             {"C-3"},
                             {"G-3", "g"},
                             {"C-3"},
                             {"C-3", "a"},
                             {"A#3"},
                             {"C-3"},
                             {"G-3", "g"},
                             {"F-3", "a"},
                             {"C-3"},
                             {"D#3", "g"},
                             {"C-3"}});
    e.s.loops = 1;
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples DIR\n");
    return 2;
  }
  try {
    SoundProbe probe;
    for (const Example& e : examples()) e.write(argv[1], probe);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_examples: %s\n", e.what());
    return 1;
  }
  return 0;
}
