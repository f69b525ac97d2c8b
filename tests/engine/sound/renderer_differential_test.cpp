// The renderers against a frozen copy of their earlier, plainer form
// (sound/reference/): random records, many of which fault part-way, in both
// numeric modes and over several passes. The images, the byte counts, the
// errors and everything the renderers keep must be the same bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "mode_fixture.h"
#include "sound/melko_renderer.h"
#include "sound/reference/melko_renderer.h"
#include "sound/reference/vort_renderer.h"
#include "sound/vort_renderer.h"
#include "support/record_builders.h"
#include "support/record_compare.h"
#include "support/record_source.h"

namespace vortsg {
namespace {

using test::oddValues;
using test::RecordSource;
using test::setRealField;

constexpr int kRecordsPerKind = 200;

// What a render left: its byte count or its error, and the numeric mode.
struct Outcome {
  std::optional<std::int32_t> bytes;
  std::string error;
  NumericMode mode = NumericMode::StartUp;
  bool operator==(const Outcome&) const = default;
};

template <typename Renderer, typename Record>
Outcome renderInto(Renderer& renderer, const Record& record, std::vector<std::uint8_t>& image) {
  Outcome o;
  try {
    o.bytes = renderer.render(record, image);
  } catch (const FloatError& e) {
    o.error = e.what();
  }
  o.mode = numericMode();
  return o;
}

std::string describe(const Outcome& o) {
  return o.bytes ? std::to_string(*o.bytes) + " bytes" : o.error;
}

template <typename Record>
std::string hexBytes(const Record& record) {
  std::ostringstream out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i)
    out << "0123456789abcdef"[bytes[i] >> 4] << "0123456789abcdef"[bytes[i] & 15];
  return out.str();
}

// "" when the voices match, else the first field that differs.
template <typename Voice, typename ReferenceVoice>
std::string voiceDifference(const Voice& v, const ReferenceVoice& r) {
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  if (v.phase != r.phase) return "phase";
  if (v.phase2 != r.phase2) return "phase2";
  if (v.pitch != r.pitch) return "pitch";
  if (v.sampleIndex != r.sampleIndex) return "sampleIndex";
  if (!(v.rngState == r.rngState)) return "rngState";
  if (v.filter.prevOut != r.filter.prevOut) return "prevOut";
  if (!same(v.filter.filterVel, r.filter.filterVel)) return "filterVel";
  if (!same(v.filter.cutoffDecay, r.filter.cutoffDecay)) return "cutoffDecay";
  if (!same(v.filter.cutoffBase, r.filter.cutoffBase)) return "cutoffBase";
  if (!same(v.filter.cutoffFall, r.filter.cutoffFall)) return "cutoffFall";
  if (!same(v.filter.resonance, r.filter.resonance)) return "resonance";
  return "";
}

template <typename Renderer, typename ReferenceRenderer>
class DifferentialTest : public StartUpModeTest {
 protected:
  // Both pairs render into buffers of the program's size, so that a record
  // of 26 passes or more is refused alike.
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(imageBytes(26));
  std::vector<std::uint8_t> expectedImage = std::vector<std::uint8_t>(imageBytes(26));
  std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
  std::unique_ptr<ReferenceRenderer> reference = std::make_unique<ReferenceRenderer>();

  // Where the renders faulted, so that the test can tell that it reached
  // every kind of error at many places.
  std::map<std::string, int> faultsByError;
  int faultsInLaterSteps = 0;
  int faultsInMidStep = 0;
  int faultsInEcho = 0;
  int renders = 0;

  // Renders one record with both renderers from the same mode and compares
  // all they leave.
  template <typename Record>
  void renderBoth(const Record& record, NumericMode mode, int index) {
    SCOPED_TRACE("record " + std::to_string(index) + ": " + hexBytes(record));
    setNumericMode(mode);
    const Outcome expected = renderInto(*reference, record, expectedImage);
    setNumericMode(mode);
    const Outcome actual = renderInto(*renderer, record, image);
    EXPECT_EQ(describe(actual), describe(expected));
    EXPECT_TRUE(actual == expected) << "the numeric mode differs";
    EXPECT_TRUE(image == expectedImage) << "the images differ";
    const auto& st = renderer->state();
    const auto& ref = reference->state();
    EXPECT_EQ(test::firstDifference(st.rec, ref.rec), "");
    EXPECT_EQ(voiceDifference(st.voice, ref.voice), "");
    EXPECT_TRUE(std::equal(st.passArea.begin(), st.passArea.end(), ref.passArea.begin()))
        << "the pass areas differ";
    ++renders;
    if (expected.error.empty()) return;
    ++faultsByError[expected.error];
    const int k = ref.voice.sampleIndex;
    faultsInEcho += k == kPassSamples;
    faultsInLaterSteps += k >= kStepSamples && k < kPassSamples;
    faultsInMidStep += k % kStepSamples > 100;
  }

  void expectFaultsEverywhere(std::initializer_list<const char*> errors) {
    int faults = 0;
    for (const char* error : errors) {
      EXPECT_GE(faultsByError[error], 5) << error;
      faults += faultsByError[error];
    }
    EXPECT_GT(faults, renders / 4) << "too few records fault";
    EXPECT_LT(faults, renders * 3 / 4) << "too few records render to the end";
    EXPECT_GE(faultsInLaterSteps, 20);
    EXPECT_GE(faultsInMidStep, 10);
    EXPECT_GE(faultsInEcho, 5);
  }
};

class VortDifferentialTest : public DifferentialTest<VortRenderer, reference::VortRenderer> {};
class MelkoDifferentialTest : public DifferentialTest<MelkoRenderer, reference::MelkoRenderer> {};

TEST_F(VortDifferentialTest, RandomRecordsRenderAsBefore) {
  RecordSource source(19);
  for (int i = 0; i < kRecordsPerKind && !HasFailure(); ++i) {
    const TVORTStruct record = source.vort();
    renderBoth(record, source.mode(), i);
  }
  expectFaultsEverywhere({"Invalid floating point operation", "Floating point overflow"});
}

TEST_F(MelkoDifferentialTest, RandomRecordsRenderAsBefore) {
  RecordSource source(1919);
  for (int i = 0; i < kRecordsPerKind && !HasFailure(); ++i) {
    const TMELKOStruct record = source.melko();
    renderBoth(record, source.mode(), i);
  }
  expectFaultsEverywhere({"Invalid floating point operation", "Floating point overflow",
                          "Floating point division by zero"});
}

TEST_F(VortDifferentialTest, OddValuesInEveryRealField) {
  TVORTStruct base = test::shapedVortRecord();
  base.cVal1 = 1;
  base.cVal2 = 9;
  base.fVal6 = 0.4;
  base.stepP[3] = 1;
  int index = 0;
  for (NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle})
    for (int field = 0; field < 7; ++field)
      for (double odd : oddValues<double>()) {
        TVORTStruct r = base;
        setRealField(r, field, odd);
        renderBoth(r, mode, index++);
      }
}

TEST_F(MelkoDifferentialTest, OddValuesInEveryRealField) {
  TMELKOStruct base = test::sawMelkoRecord();
  base.cVal1 = 1;
  base.cVal0 = 2;
  base.cVal3 = 9;
  base.fVal6 = 0.4f;
  base.flanger = 1;
  base.strange2 = 3;
  base.noteHold = 1000;
  base.noteRelease = 700;
  base.stepP[3] = 1;
  int index = 0;
  for (int field = 0; field < 7; ++field)
    for (float odd : oddValues<float>()) {
      TMELKOStruct r = base;
      setRealField(r, field, odd);
      renderBoth(r, NumericMode::StartUp, index++);
    }
}

// The release ramp worked out once per render, and each sample's own
// where it may fault: around the hold, a negative hold, a ramp whose
// product leaves the integers, a release cut off by the step's end.
TEST_F(MelkoDifferentialTest, HoldAndReleaseEdges) {
  const struct {
    std::uint16_t hold, release;
  } cases[] = {{0, 1},     {1500, 1000}, {3000, 1000}, {3529, 1},     {65535, 2},   {65000, 1},
               {32768, 1}, {40000, 0},   {65535, 0},   {1000, 65535}, {100, 40000}, {32767, 32767}};
  TMELKOStruct base = test::sawMelkoRecord();
  base.cVal1 = 1;
  int index = 0;
  for (const auto& c : cases)
    for (NumericMode mode : {NumericMode::StartUp, NumericMode::TruncatingSingle}) {
      TMELKOStruct r = base;
      r.noteHold = c.hold;
      r.noteRelease = c.release;
      renderBoth(r, mode, index++);
    }
  EXPECT_GE(faultsByError["Floating point division by zero"], 2);
}

TEST_F(MelkoDifferentialTest, CombAndFlangerOnRandomPasses) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> value(-32767, 32767);
  for (int d : {1, 2, 31, 32, 33, 100, 255}) {
    for (int k = 0; k < kPassSamples; ++k) {
      const auto v = static_cast<std::int16_t>(value(rng));
      renderer->state().passArea[k] = v;
      reference->state().passArea[k] = v;
    }
    renderer->state().rec.strange2 = static_cast<std::uint8_t>(d);
    reference->state().rec.strange2 = static_cast<std::uint8_t>(d);
    renderer->CombPass();
    reference->CombPass();
    EXPECT_TRUE(renderer->state().passArea == reference->state().passArea) << "comb " << d;
    renderer->FlangerPass();
    reference->FlangerPass();
    EXPECT_TRUE(renderer->state().passArea == reference->state().passArea) << "flanger";
  }
}

}  // namespace
}  // namespace vortsg
