// Draws many patches of every category in both modes and reports how often
// candidates were turned down and why, how loud and how clipped the drawn
// patches are when rendered again (with the noise run on, in both numeric
// modes), how long a draw takes, and how Mutate fares on each drawn patch
// (left unchanged, or breaking a promise). A second table gives what a
// listener hears (see sound_figures.h) against what each category aims at.
//   random_survey [DRAWS] [--write DIR COUNT] [--check] [--category NAME ...]
// --category surveys only the categories named (all without it). Standard
// error shows the figures of each category and mode as soon as they are
// done. --write keeps the first COUNT
// patches of each category and mode in DIR;
// --check makes the exit status 1 when a drawn patch breaks a promise, no
// patch could be drawn, or a category misses its aims.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "patch/patch_file.h"
#include "random/mutate.h"
#include "random/randomize.h"
#include "random/sound_check.h"
#include "random/sound_figures.h"
#include "sound_aims.h"
#include "trimmed_length.h"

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

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double standardDeviation(const std::vector<double>& v) {
  if (v.size() < 2) return 0;
  double mean = 0;
  for (double x : v) mean += x;
  mean /= static_cast<double>(v.size());
  double sum = 0;
  for (double x : v) sum += (x - mean) * (x - mean);
  return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

double percent(int count, std::size_t of) {
  return of == 0 ? 0.0 : 100.0 * count / static_cast<double>(of);
}

// The figures of the drawn sounds of one category and mode.
struct Heard {
  Category category;
  PatchKind kind;
  std::vector<SoundFigures> figures;
  int longTrims = 0;  // trimmed exports reaching too far past the sound's end

  void add(std::span<const std::uint8_t> image) {
    const SoundFigures f = figuresOf(image);
    const double trimmedS = trimmedSeconds(image);
    longTrims +=
        f.endsBeforeItsEnd() && trimmedS > kTrimmedMaxFactor * f.audibleS + kTrimmedMaxExtraS;
    figures.push_back(f);
  }
};

// Prints the figures and what misses its aim; returns the number of misses.
int printHeard(const std::vector<Heard>& heard, std::FILE* out) {
  std::fprintf(out, "\n%-9s %-5s %5s %6s %5s %6s %6s %6s %6s %6s %5s %5s %4s  %s\n", "category",
               "mode", "draws", "ends%", "abrpt", "t30med", "noisy%", "centSD", "brite%", "loud50",
               "sd", "clip", "trim", "misses");
  int misses = 0;
  std::vector<double> oneShotLoudness;
  for (const Heard& h : heard) {
    const std::optional<SoundAim> aim = aimOf(h.category);
    int ends = 0, abrupt = 0, noisy = 0, keepBright = 0;
    std::int64_t clipped = 0;
    std::vector<double> t30, logCentroid, loudness;
    for (const SoundFigures& f : h.figures) {
      ends += f.endsBeforeItsEnd();
      abrupt += f.abruptEnd;
      noisy += f.clarity < SoundFigures::kNoisyBelow;
      keepBright += f.centroidTrendOctaves >= -kKeepBrightMaxLossOct;
      clipped += f.clipped;
      t30.push_back(f.t30S);
      if (f.centroidHz > 0) logCentroid.push_back(std::log2(f.centroidHz));
      loudness.push_back(f.loudest50msDb);
      if (aim) oneShotLoudness.push_back(f.loudest50msDb);
    }
    const std::size_t n = h.figures.size();
    std::string missed;
    const auto miss = [&](bool failed, const char* what) {
      if (!failed) return;
      missed += std::string(missed.empty() ? "" : ", ") + what;
      ++misses;
    };
    miss(clipped > 0, "clipped");
    if (aim && n >= kAimsFromDraws) {
      miss(percent(ends, n) < kEndingMinPercent, "ends");
      miss(median(t30) > aim->t30MaxS || median(t30) < aim->t30MinS, "length");
      miss(percent(noisy, n) < aim->noisyMinPercent, "noisy");
      miss(standardDeviation(logCentroid) < aim->brightnessSpreadMinOct, "brightness spread");
      miss(percent(keepBright, n) < aim->keepBrightMinPercent, "darkens");
      miss(h.longTrims > 0, "trim");
    }
    double meanLoudness = 0;
    for (double l : loudness) meanLoudness += l / static_cast<double>(std::max<std::size_t>(n, 1));
    std::fprintf(
        out, "%-9s %-5s %5zu %6.1f %5d %6.3f %6.1f %6.2f %6.1f %6.1f %5.2f %5lld %4d  %s\n",
        std::string(infoOf(h.category).name).c_str(), h.kind == PatchKind::Vort ? "VORT" : "MELKO",
        n, percent(ends, n), abrupt, median(t30), percent(noisy, n), standardDeviation(logCentroid),
        percent(keepBright, n), meanLoudness, standardDeviation(loudness),
        static_cast<long long>(clipped), h.longTrims, missed.c_str());
  }
  const double spread = standardDeviation(oneShotLoudness);
  std::fprintf(out, "loudest 50 ms over all one-shot draws: SD %.2f dB%s\n", spread,
               spread > kLoudnessSpreadMaxDb ? " (misses)" : "");
  misses += spread > kLoudnessSpreadMaxDb;
  if (!heard.empty() && heard.front().figures.size() < kAimsFromDraws)
    std::fprintf(out, "(the aims of each category are checked from %zu draws on)\n",
                 kAimsFromDraws);
  return misses;
}

}  // namespace

int main(int argc, char** argv) {
  int draws = 1000;
  std::string dir;
  int writeCount = 0;
  bool check = false;
  std::vector<Category> only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (a == "--category" && i + 1 < argc) {
      const auto category = categoryNamed(argv[++i]);
      if (!category) {
        std::fprintf(stderr, "random_survey: no category %s\n", argv[i]);
        return 2;
      }
      only.push_back(*category);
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
  std::vector<Heard> heard;
  for (const auto& info : categories()) {
    if (!only.empty() && std::ranges::find(only, info.category) == only.end()) continue;
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      const std::size_t index = heard.size();
      heard.push_back({info.category, kind, {}, 0});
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
        heard[index].add(probe.image());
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
      printHeard({heard.back()}, stderr);  // progress: the figures of each as soon as it is done
    }
  }
  const int missed = printHeard(heard, stdout);
  return check && broken + missed > 0 ? 1 : 0;
}
