#include "random/randomize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mode_fixture.h"
#include "random/sound_check.h"
#include "random/sound_figures.h"
#include "render_fixture.h"
#include "sound/melko_renderer.h"
#include "sound/vort_renderer.h"

namespace vortsg {
namespace {

// Draws per category and mode here; tools/random_survey makes thousands.
constexpr int kDraws = 12;

std::string bytesOf(const Patch& p) {
  const auto b = p.kind == PatchKind::Vort ? recordBytes(p.vort) : recordBytes(p.melko);
  return {b.begin(), b.end()};
}

std::string label(const CategoryInfo& info, PatchKind kind, std::uint64_t seed) {
  return std::string(info.name) + (kind == PatchKind::Vort ? " VORT" : " MELKO") + " seed " +
         std::to_string(seed);
}

bool keepsThePromise(const SoundCheck& c) {
  return c.rendered && c.levels.peak >= kAudiblePeak && c.levels.clippedAtMost(kMaxClippedPerMille);
}

class RandomizeTest : public StartUpModeTest {
 protected:
  // Runs on from patch to patch, as in a session of the program, so that
  // noise is rendered from other points of its sequence than in the draw.
  SoundProbe probe;
};

TEST_F(RandomizeTest, EveryDrawRendersAudiblyWithinTheClipLimitAndFitsTheWindow) {
  for (const auto& info : categories()) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      for (std::uint64_t seed = 1; seed <= kDraws; ++seed) {
        const Patch p = drawPatch(info.category, kind, seed);
        SCOPED_TRACE(label(info, kind, seed));
        ASSERT_EQ(p.kind, kind);
        EXPECT_TRUE(fitsTheWindow(p));
        const std::uint8_t wave = kind == PatchKind::Vort ? p.vort.cVal0 : p.melko.cVal0;
        EXPECT_TRUE(wave == 1 || wave == 2 || wave == 4) << "a wave the list can show";
        for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
          const SoundCheck c = probe.check(p, mode);
          EXPECT_TRUE(keepsThePromise(c))
              << c.error << " peak " << c.levels.peak << " clipped " << c.levels.clipped;
        }
      }
    }
  }
}

// A listener hears each one-shot draw end before its pass does, without
// clicks or a held offset, and every draw at a like loudness.
TEST_F(RandomizeTest, OneShotDrawsEndWithinTheirPassAtALikeLoudness) {
  for (const auto& info : categories()) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(label(info, kind, seed));
        const Patch p = drawPatch(info.category, kind, seed);
        ASSERT_TRUE(probe.check(p).rendered);
        const SoundFigures f = figuresOf(probe.image());
        EXPECT_EQ(f.clipped, 0);
        // At the loudness, or quieter where the peak meets the ceiling (by
        // the sound's crest factor, up to some 16 dB for short noise; noise
        // peaks also differ by a few dB from render to render). The survey
        // holds their spread to its aim.
        EXPECT_LT(f.loudest50msDb, kDrawnLoudnessDbfs + 2.0);
        EXPECT_GT(f.loudest50msDb, kDrawnLoudnessDbfs - 7.0);
        if (info.oneShot) {
          EXPECT_TRUE(f.endsBeforeItsEnd()) << "sounds until " << f.audibleS;
        }
      }
    }
  }
}

// In the program a render's noise starts wherever the renders before left
// it. Drawn noisy sounds clip from none of many starts (other than those the
// level was measured from), in either numeric mode.
TEST_F(RandomizeTest, NoisyDrawsClipFromNoPointOfTheirNoise) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(imageBytes(1)));
  RngState starts{11, 22, 33};
  for (const Category category : {Category::Hit, Category::Explosion}) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      // Hit VORT seed 21 clipped when levelled from one render.
      for (std::uint64_t seed = 19; seed <= 26; ++seed) {
        SCOPED_TRACE(label(infoOf(category), kind, seed));
        const Patch p = drawPatch(category, kind, seed);
        int highest = 0;
        for (int start = 0; start < 24; ++start) {
          const RngState noise{RandomNext(starts), RandomNext(starts), RandomNext(starts)};
          for (const NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
            const ScopedNumericMode kept(mode);
            std::int32_t bytes = 0;
            if (kind == PatchKind::Vort) {
              auto renderer = std::make_unique<VortRenderer>();
              renderer->state().voice.rngState = noise;
              bytes = renderer->render(p.vort, image);
            } else {
              auto renderer = std::make_unique<MelkoRenderer>();
              renderer->state().voice.rngState = noise;
              bytes = renderer->render(p.melko, image);
            }
            const SoundLevels levels = measureImage(std::span(image).first(bytes));
            highest = std::max(highest, levels.peak);
          }
        }
        EXPECT_FALSE(isClipped(highest)) << "peaks at " << 20 * std::log10(highest / kFullScale);
      }
    }
  }
}

TEST_F(RandomizeTest, TheSameSeedDrawsTheSamePatchAndOtherSeedsOthers) {
  for (const auto& info : categories()) {
    for (const PatchKind kind : {PatchKind::Vort, PatchKind::Melko}) {
      std::set<std::string> seen;
      for (std::uint64_t seed : {1ull, 2ull, 3ull, 0xFFFFFFFFFFFFFFFFull}) {
        const std::string once = bytesOf(drawPatch(info.category, kind, seed));
        EXPECT_EQ(once, bytesOf(drawPatch(info.category, kind, seed))) << label(info, kind, seed);
        seen.insert(once);
      }
      EXPECT_EQ(seen.size(), 4u) << info.name;
    }
  }
}

TEST_F(RandomizeTest, DrawsAreTheSameInEitherModeAndLeaveTheModeInForce) {
  const Patch a = drawPatch(Category::Explosion, PatchKind::Vort, 5);
  setNumericMode(NumericMode::TruncatingSingle);
  const Patch b = drawPatch(Category::Explosion, PatchKind::Vort, 5);
  EXPECT_EQ(numericMode(), NumericMode::TruncatingSingle);
  setNumericMode(NumericMode::StartUp);
  drawPatch(Category::Alarm, PatchKind::Melko, 5);
  EXPECT_EQ(numericMode(), NumericMode::StartUp) << "a MELKO check render does not leak its mode";
  EXPECT_EQ(bytesOf(a), bytesOf(b));
}

// FNV-1a of the records drawn from seed 1, pinned so that a seed keeps
// drawing the same patch on every machine and in every later version.
std::uint64_t fingerprintOf(const Patch& p) {
  const std::string b = bytesOf(p);
  return fingerprint(std::vector<std::uint8_t>(b.begin(), b.end()));
}

TEST_F(RandomizeTest, SeedOneDrawsThePinnedPatches) {
  const std::uint64_t expected[][2] = {
      {0x58BEB9CCE78B37B2ULL, 0x8455B25A09A95438ULL},
      {0x80004DD3A7431D75ULL, 0x1B2B210763E1A8A7ULL},
      {0xD4668E092F385C6EULL, 0x2B26603BD4550530ULL},
      {0xE71464C3A281B75CULL, 0x59D17FDD4743A575ULL},
      {0x8CD38EF723A04556ULL, 0x45FCA4F87A0F578AULL},
      {0xA6752679503600F9ULL, 0xE90E9A3B4980BF2DULL},
      {0x13842E9223377933ULL, 0x8F952D89163B53BCULL},
      {0xD49BC398A4940223ULL, 0x1A6A34E153B4CBC1ULL},
      {0x030D2F1F8D9031D9ULL, 0x6357A1186D334D03ULL},
      {0xB783B5932BF5A9DCULL, 0x8CA2B29BECCCC5CFULL},
  };
  for (const auto& info : categories()) {
    const auto row = static_cast<std::size_t>(info.category);
    EXPECT_EQ(fingerprintOf(drawPatch(info.category, PatchKind::Vort, 1)), expected[row][0])
        << info.name << " VORT";
    EXPECT_EQ(fingerprintOf(drawPatch(info.category, PatchKind::Melko, 1)), expected[row][1])
        << info.name << " MELKO";
  }
}

TEST(CategoriesTest, NamesAreUniqueAndFindTheirCategory) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < categories().size(); ++i) {
    const CategoryInfo& info = categories()[i];
    EXPECT_EQ(static_cast<std::size_t>(info.category), i) << "listed in enum order";
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_EQ(categoryNamed(info.name), info.category);
    EXPECT_EQ(&infoOf(info.category), &info);
    EXPECT_FALSE(info.title.empty());
  }
  EXPECT_FALSE(categoryNamed("Pickup").has_value()) << "names are matched exactly";
  EXPECT_FALSE(categoryNamed("").has_value());
  EXPECT_FALSE(categoryNamed("list").has_value());
}

}  // namespace
}  // namespace vortsg
