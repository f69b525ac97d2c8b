#pragma once
// Runs random operations through the software unit and the real x87 unit in
// every precision and rounding control and records where results or flags
// differ.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "float80/float80.h"

namespace vortsg {

enum class Operation {
  Add,
  Sub,
  SubReversed,
  Mul,
  Div,
  DivReversed,
  Compare,
  CompareQuiet,
  Load,
  StoreFloat,
  StoreDouble,
  ToInt16,
  ToInt32,
  ToInt64,
  RoundToInteger,
  RoundToInt32,         // frndint, then fistp m32int of its result
  IntegerSum,           // fild, fild, faddp
  IntegerPlusToInt32,   // fild, fadd, fistp m32int
  ReadiedPlusToInt32,   // the same, the software unit's real readied for many sums
  IntegerTimesToInt32,  // fild, fmul (a register, a float or a double), fistp m32int
};
inline constexpr int kOperationCount = static_cast<int>(Operation::IntegerTimesToInt32) + 1;

// Where the second operand of arithmetic (or the value of a load) comes from.
enum class Source { Register, Float, Double, Int16, Int32, Int64 };

struct Case {
  Operation op;
  Source source;
  std::uint16_t controlWord;
  Float80 a;
  Float80 b;
  double d;
  float f;
  std::int64_t i;
  std::int32_t j;  // the integer in a sum of integers, or converted with a sum or product
};

// The instruction a case runs, such as "fsubr m64fp".
std::string instructionName(Operation op, Source source);

inline constexpr int kSourceCount = static_cast<int>(Source::Int64) + 1;
inline constexpr int kInstructionCount = kOperationCount * kSourceCount;
inline int instructionIndex(Operation op, Source source) {
  return static_cast<int>(op) * kSourceCount + static_cast<int>(source);
}
std::string instructionName(int index);

// A result of any type as raw bits (an ordering as its enumerator), with the
// flags the operation raised.
struct Outcome {
  Float80 value;
  std::uint16_t flags;
  std::int32_t integer = 0;  // of a rounding that also stores an integer
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Mismatch {
  Case c;
  Outcome soft;
  Outcome hardware;
};

std::string describe(const Mismatch& m);

struct Tally {
  std::uint64_t operations = 0;
  std::uint64_t mismatches = 0;
  std::array<std::uint64_t, kInstructionCount> operationsPerInstruction{};
  std::array<std::uint64_t, kInstructionCount> mismatchesPerInstruction{};
  std::vector<Mismatch> kept;  // the first few, for the report
};

// `operationsPerMode` random operations in each of the twelve combinations of
// precision and rounding control.
Tally compareWithHardware(std::uint64_t seed, std::uint64_t operationsPerMode,
                          std::size_t keep = 20);

}  // namespace vortsg
