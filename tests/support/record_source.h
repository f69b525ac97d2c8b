#pragma once
// Random records for comparing two renders of the same record: most fields
// drawn from values that matter (the ends of ranges, NaNs, infinities), and
// ways of making the render fault at many places.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "numeric_mode.h"
#include "patch/records.h"

namespace vortsg::test {

// Ways of making a render fault, each reached at samples spread over the
// steps and passes.
enum class Fault {
  None,
  CompoundingNoteStarts,  // fVal4 above 1 scales the filter terms up note by note
  GrowingResonance,       // a resonance below 0 swings the filter up
  GrowingCoefficient,     // a cutoff fall above 1 grows the coefficient
  LoudVolume,             // only the loudest oscillator values leave the range
  LoudEcho,               // the echo of the loudest samples leaves the range
  StoredTermOverflow,     // a filter start value stored back leaves its range
  OddValue,               // infinities, NaNs, values at the ends of the range
  EnvelopeDivision,       // MELKO only: a negative hold without release
  kCount
};

// Values at the ends of the range, of the record's own real type (a
// signalling NaN must stay one).
template <typename Value>
std::vector<Value> oddValues() {
  using Limits = std::numeric_limits<Value>;
  return {Limits::infinity(),      -Limits::infinity(), Limits::quiet_NaN(),
          Limits::signaling_NaN(), Limits::max(),       -Limits::max(),
          Limits::denorm_min(),    Limits::min(),       Value{0}};
}

// Sets fVal0..fVal6 by number.
template <typename Record, typename Value>
void setRealField(Record& r, int field, Value value) {
  switch (field) {
    case 0:
      r.fVal0 = value;
      break;
    case 1:
      r.fVal1 = value;
      break;
    case 2:
      r.fVal2 = value;
      break;
    case 3:
      r.fVal3 = value;
      break;
    case 4:
      r.fVal4 = value;
      break;
    case 5:
      r.fVal5 = value;
      break;
    default:
      r.fVal6 = value;
      break;
  }
}

// Records drawn at random: half render to the end, the others fault in one
// of the ways above. Up to mostPasses - 1 loop iterations; with
// someOfTheLongest, one record in six has 25 (the most a buffer for 26
// passes holds).
class RecordSource {
 public:
  explicit RecordSource(std::uint64_t seed, int mostPasses = 4, bool someOfTheLongest = true)
      : rng_(seed), mostPasses_(mostPasses), someOfTheLongest_(someOfTheLongest) {}

  TVORTStruct vort() {
    TVORTStruct r{};
    fillCommon(r, faultToMake());
    r.cVal0 = pick<std::uint8_t>({1, 2, 4, 0, 3, 200});
    r.cVal2 = pick<std::uint8_t>({0, 0, 9, 127, 128, 200});
    return r;
  }

  TMELKOStruct melko() {
    TMELKOStruct r{};
    const Fault fault = faultToMake();
    fillCommon(r, fault);
    r.cVal0 = pick<std::uint8_t>({0, 1, 2, 3, 4, 5, 6, 255});
    r.cVal3 = pick<std::uint8_t>({0, 0, 9, 127, 128, 200});
    r.flanger = pick<std::uint16_t>({0, 1, 256, 0xFFFF});
    r.strange2 = pick<std::uint8_t>({0, 1, 2, 255, static_cast<std::uint8_t>(below(256))});
    r.noteHold = pick<std::uint16_t>({0, 3529, 65535, static_cast<std::uint16_t>(below(4000))});
    r.noteRelease = pick<std::uint16_t>({0, 1, 2000, static_cast<std::uint16_t>(below(3000))});
    if (fault == Fault::EnvelopeDivision) {
      r.noteHold = static_cast<std::uint16_t>(32768 + below(32768));
      r.noteRelease = 0;
    }
    return r;
  }

  NumericMode mode() { return below(2) ? NumericMode::TruncatingSingle : NumericMode::StartUp; }

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution(lo, hi)(rng_); }
  int below(int n) { return std::uniform_int_distribution(0, n - 1)(rng_); }
  template <typename T>
  T pick(std::initializer_list<T> values) {
    return values.begin()[below(static_cast<int>(values.size()))];
  }

  // Half of the records are meant to render to the end.
  Fault faultToMake() {
    if (below(2) == 0) return Fault::None;
    return static_cast<Fault>(1 + below(static_cast<int>(Fault::kCount) - 1));
  }

  template <typename Record>
  void fillCommon(Record& r, Fault fault) {
    using Field = std::remove_cvref_t<decltype(r.fVal0)>;
    double fVal[7] = {uniform(0.0, 1.0),  uniform(0.0, 1.0), uniform(0.9, 1.0), uniform(0.0, 0.3),
                      uniform(0.8, 1.02), uniform(0.0, 1.2), uniform(0.0, 0.9)};
    switch (fault) {
      case Fault::CompoundingNoteStarts:
        fVal[4] = uniform(1.0, 1.6);
        break;
      case Fault::GrowingResonance:
        fVal[3] = uniform(-0.003, -0.0002);
        break;
      case Fault::GrowingCoefficient:
        fVal[2] = uniform(1.0005, 1.05);
        break;
      case Fault::LoudVolume:
        fVal[5] = uniform(35000.0, 200000.0);
        break;
      case Fault::LoudEcho:
        fVal[6] = uniform(1e4, 1e6);
        break;
      case Fault::StoredTermOverflow:
        // Silent, so that the huge coefficient meets only zeros in the filter.
        fVal[0] = std::numeric_limits<Field>::max() / uniform(1.0, 1e6);
        fVal[4] = uniform(1.5, 10.0);
        fVal[5] = 0.0;
        break;
      default:
        break;
    }
    r.fVal0 = static_cast<Field>(fVal[0]);
    r.fVal1 = static_cast<Field>(fVal[1]);
    r.fVal2 = static_cast<Field>(fVal[2]);
    r.fVal3 = static_cast<Field>(fVal[3]);
    r.fVal4 = static_cast<Field>(fVal[4]);
    r.fVal5 = static_cast<Field>(fVal[5]);
    r.fVal6 = static_cast<Field>(fVal[6]);
    if (fault == Fault::OddValue) {
      const auto odd = oddValues<Field>();
      setRealField(r, below(7), odd[below(static_cast<int>(odd.size()))]);
    }
    r.cVal1 =
        static_cast<std::uint8_t>(someOfTheLongest_ && below(6) == 0 ? 25 : below(mostPasses_));
    for (int i = 0; i < kSteps; ++i) {
      r.notes[i] = pick<std::int16_t>({0, -1, 32767, -32768, static_cast<std::int16_t>(below(3000)),
                                       static_cast<std::int16_t>(below(3000))});
      r.stepA[i] = pick<std::uint8_t>({0, 0, 0, 1, 2});
      r.stepP[i] = pick<std::uint8_t>({0, 0, 0, 1, 2, 7});
    }
  }

  std::mt19937_64 rng_;
  int mostPasses_;
  bool someOfTheLongest_;
};

}  // namespace vortsg::test
