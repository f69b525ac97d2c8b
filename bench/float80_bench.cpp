// Cost per operation of the software x87 arithmetic next to the x87 unit.
// Run: build/bench/float80_bench
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>

#include "float80/soft_x87.h"

#if defined(__x86_64__)
#include "real/x87_real.h"  // the unit itself, whichever Real the engine uses
#endif

namespace {

using namespace vortsg;

// Each benchmark iteration runs its operation over all 1024 operand pairs, and items processed
// counts pairs.
constexpr std::size_t kCount = 1024;

// Full 64-bit significands, magnitudes from 2^-20 to 2^20, both signs: what
// the sound code computes with.
struct Operands {
  std::array<Float80, kCount> a;
  std::array<Float80, kCount> b;

  Operands() {
    // A fixed seed draws the same operands on every run, so runs compare.
    std::mt19937_64 rng(80);
    const auto draw = [&rng] {
      // Biased exponents from bias-20 through bias+20, which is 41 values.
      const auto exponent = static_cast<std::uint16_t>(kFloat80Bias - 20 + rng() % 41);
      // The integer bit is set in the random significand so every value is normalised. Bit 15 of a
      // separate draw sets the sign bit of the exponent word.
      return Float80{kIntegerBit | rng(), static_cast<std::uint16_t>(exponent | (rng() & 0x8000))};
    };
    for (std::size_t i = 0; i < kCount; ++i) {
      a[i] = draw();
      b[i] = draw();
    }
  }
};

const Operands& operands() {
  // Built once on first use and shared by every soft benchmark.
  static const Operands o;
  return o;
}

// Calls op on each pair through one SoftX87 instance per benchmark run.
template <typename Op>
void softBinary(benchmark::State& state, Op op) {
  const Operands& o = operands();
  SoftX87 unit;
  for (auto _ : state) {
    // DoNotOptimize keeps each result, so the compiler cannot drop the call.
    for (std::size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(op(unit, o.a[i], o.b[i]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

// Like softBinary, but only the a operands are used.
template <typename Op>
void softUnary(benchmark::State& state, Op op) {
  const Operands& o = operands();
  SoftX87 unit;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(op(unit, o.a[i]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_SoftAdd(benchmark::State& s) {
  softBinary(s, [](SoftX87& u, Float80 a, Float80 b) { return u.add(a, b); });
}
void BM_SoftMul(benchmark::State& s) {
  softBinary(s, [](SoftX87& u, Float80 a, Float80 b) { return u.mul(a, b); });
}
void BM_SoftDiv(benchmark::State& s) {
  softBinary(s, [](SoftX87& u, Float80 a, Float80 b) { return u.div(a, b); });
}
void BM_SoftToFloat(benchmark::State& s) {
  softUnary(s, [](SoftX87& u, Float80 a) { return u.toFloat(a); });
}
void BM_SoftToDouble(benchmark::State& s) {
  softUnary(s, [](SoftX87& u, Float80 a) { return u.toDouble(a); });
}
void BM_SoftFistp(benchmark::State& s) {
  softUnary(s, [](SoftX87& u, Float80 a) { return u.toInt32(a); });
}
BENCHMARK(BM_SoftAdd);
BENCHMARK(BM_SoftMul);
BENCHMARK(BM_SoftDiv);
BENCHMARK(BM_SoftToFloat);
BENCHMARK(BM_SoftToDouble);
BENCHMARK(BM_SoftFistp);

#if defined(__x86_64__)

// The same operands as the soft benchmarks, laid into long doubles so both sides compute on
// identical values.
struct X87Operands {
  std::array<long double, kCount> a;
  std::array<long double, kCount> b;

  X87Operands() {
    const Operands& o = operands();
    for (std::size_t i = 0; i < kCount; ++i) {
      // Zeroing first clears the padding bytes a long double has beyond the ten copied x87 bytes.
      a[i] = 0;
      b[i] = 0;
      // Copies the ten bytes of each Float80 straight into the long double's storage.
      std::memcpy(&a[i], &o.a[i], 10);
      std::memcpy(&b[i], &o.b[i], 10);
    }
  }
};

const X87Operands& x87Operands() {
  // Built once, after operands() has drawn the shared values.
  static const X87Operands o;
  return o;
}

template <typename Op>
void x87(benchmark::State& state, Op op) {
  const X87Operands& o = x87Operands();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i)
      benchmark::DoNotOptimize(op(real(o.a[i]), real(o.b[i])));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_X87Add(benchmark::State& s) {
  x87(s, [](long double a, long double b) { return real(a + b); });
}
void BM_X87Mul(benchmark::State& s) {
  x87(s, [](long double a, long double b) { return real(a * b); });
}
void BM_X87Div(benchmark::State& s) {
  x87(s, [](long double a, long double b) { return real(a / b); });
}
void BM_X87ToFloat(benchmark::State& s) {
  // The conversion benchmarks ignore the second operand.
  x87(s, [](long double a, long double) { return static_cast<float>(a); });
}
void BM_X87ToDouble(benchmark::State& s) {
  x87(s, [](long double a, long double) { return static_cast<double>(a); });
}
void BM_X87Fistp(benchmark::State& s) {
  x87(s, [](long double a, long double) { return toIntUnchecked(a); });
}
BENCHMARK(BM_X87Add);
BENCHMARK(BM_X87Mul);
BENCHMARK(BM_X87Div);
BENCHMARK(BM_X87ToFloat);
BENCHMARK(BM_X87ToDouble);
BENCHMARK(BM_X87Fistp);

#endif

}  // namespace

BENCHMARK_MAIN();
