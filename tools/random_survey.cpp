// Draws many patches of every category in both modes and reports how often
// candidates were turned down and why, how loud and how clipped the drawn
// patches are when rendered again (with the noise run on, in both numeric
// modes), how long a draw takes, and how Mutate fares on each drawn patch
// (left unchanged, or breaking a promise).
//   random_survey [DRAWS] [--write DIR COUNT] [--check]
// --write keeps the first COUNT patches of each category and mode in DIR;
// --check makes the exit status 1 when a drawn patch breaks a promise or no
// patch could be drawn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "patch/patch_file.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "random/sound_check.h"

namespace {

using namespace vortsg;

void write(const std::string& path, const Patch& patch) {
  const auto bytes = recordBytes(patch);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::string bytesOf(const Patch& p) {
  const auto b = recordBytes(p);
  return {b.begin(), b.end()};
}

struct Tally {
  int draws = 0, firstOk = 0, maxCandidates = 0, failures = 0, renders = 0;
  int mutantsUnchanged = 0, mutantsBroken = 0;
  Rejections rejected;
  double minDb = 0, sumDb = 0, maxClip = 0, ms = 0;

  void add(const Draw& d, double drawMs) {
    ++draws;
    firstOk += d.candidates == 1;
    maxCandidates = std::max(maxCandidates, d.candidates);
    rejected.failedRender += d.rejected.failedRender;
    rejected.quiet += d.rejected.quiet;
    rejected.clipped += d.rejected.clipped;
    rejected.outsideTheWindow += d.rejected.outsideTheWindow;
    ms += drawMs;
  }
  static bool keepsThePromise(const SoundCheck& c) {
    return c.rendered && c.levels.peak >= kAudiblePeak &&
           c.levels.clippedAtMost(kMaxClippedPerMille);
  }
  void addMutant(const Patch& drawn, const Patch& mutant, const SoundCheck& c) {
    mutantsUnchanged += bytesOf(drawn) == bytesOf(mutant);
    mutantsBroken += !keepsThePromise(c) || !fitsTheWindow(mutant) || mutant.kind != drawn.kind;
  }
  void add(const SoundCheck& c, bool fits) {
    failures += !(keepsThePromise(c) && fits);
    const double db = c.levels.peakDbfs();
    minDb = renders == 0 ? db : std::min(minDb, db);
    sumDb += db;
    maxClip = std::max(maxClip, 100 * c.levels.clippedShare());
    ++renders;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int draws = 1000;
  std::string dir;
  int writeCount = 0;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (a == "--write" && i + 2 < argc) {
      dir = argv[++i];
      writeCount = std::atoi(argv[++i]);
    } else {
      draws = std::atoi(argv[i]);
    }
  }
  std::printf("%-9s %-5s %5s %6s %4s  %5s %5s %5s %5s  %6s %6s %6s %4s %7s  %6s %6s\n", "category",
              "mode", "draws", "1st%", "maxN", "error", "quiet", "clip", "windw", "minDb", "meanDb",
              "clip%", "fail", "ms/draw", "mutSame", "mutBad");
  int broken = 0;
  SoundProbe probe;  // runs on from draw to draw, so noise differs from the draw's own check
  for (const auto& info : categories()) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      Tally t;
      for (int seed = 1; seed <= draws; ++seed) {
        const auto t0 = std::chrono::steady_clock::now();
        Draw d;
        try {
          d = drawCounted(info.category, kind, static_cast<std::uint64_t>(seed));
        } catch (const ProgramError& e) {
          std::printf("%s seed %d: %s\n", std::string(info.name).c_str(), seed, e.what());
          ++t.failures;
          continue;
        }
        t.add(d, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count());
        const bool fits = fitsTheWindow(d.patch);
        t.add(probe.check(d.patch, NumericMode::StartUp), fits);
        if (kind == PatchKind::Vort)
          t.add(probe.check(d.patch, NumericMode::TruncatingSingle), fits);
        const Patch mutant = mutatePatch(d.patch, static_cast<std::uint64_t>(seed));
        t.addMutant(d.patch, mutant, probe.check(mutant));
        if (seed <= writeCount)
          write(dir + "/" + std::string(info.name) + "-" + std::to_string(seed) + '.' +
                    std::string(patchExtension(kind)),
                d.patch);
      }
      std::printf(
          "%-9s %-5s %5d %6.1f %4d  %5d %5d %5d %5d  %6.1f %6.1f %6.3f %4d %7.2f  %6d %6d\n",
          std::string(info.name).c_str(), kind == PatchKind::Vort ? "VORT" : "MELKO", t.draws,
          100.0 * t.firstOk / std::max(t.draws, 1), t.maxCandidates, t.rejected.failedRender,
          t.rejected.quiet, t.rejected.clipped, t.rejected.outsideTheWindow, t.minDb,
          t.sumDb / std::max(t.renders, 1), t.maxClip, t.failures, t.ms / std::max(t.draws, 1),
          t.mutantsUnchanged, t.mutantsBroken);
      std::fflush(stdout);
      broken += t.failures + t.mutantsBroken;
    }
  }
  return check && broken > 0 ? 1 : 0;
}
