/*
 * Feeds the same random cases to a software x87 model and to the hardware x87, and counts where
 * they disagree. compareWithHardware draws every case from one seeded OperandDraw. run sets the
 * case's control word, clears the flags and dispatches through result to the matching method of
 * either unit. Results of any type become a Float80 through raw or bitsOf, so an Outcome compares
 * value, raised flags and stored integer in one equality. Disagreements are counted per
 * instruction, the first few are kept, and instructionName and describe turn them into text.
 */
#include "differential.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "float80/soft_x87.h"
#include "operand_draw.h"
#include "x87_hardware.h"

namespace vortsg {

namespace {

// Copies a scalar's bytes into the significand with a zero sign and exponent; T must be at most 8
// bytes. Unused bytes stay zero.
template <typename T>
Float80 raw(T v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  return {bits, 0};
}

// a OP b with b from the case's source.
template <typename Unit, typename B>
Float80 arithmetic(Unit& u, Operation op, Float80 a, B b) {
  switch (op) {
    case Operation::Add:
      return u.add(a, b);
    case Operation::Sub:
      return u.sub(a, b);
    case Operation::SubReversed:
      return u.sub(b, a);
    case Operation::Mul:
      return u.mul(a, b);
    case Operation::Div:
      return u.div(a, b);
    default:
      return u.div(b, a);
  }
}

// For drawn cases, arithmetic gets Register, Float, Double, Int16 or Int32, so the default here
// handles Int32. Int16 operands are narrowed from the 64-bit field.
template <typename Unit>
Float80 withSource(Unit& u, const Case& c) {
  switch (c.source) {
    case Source::Register:
      return arithmetic(u, c.op, c.a, c.b);
    case Source::Float:
      return arithmetic(u, c.op, c.a, c.f);
    case Source::Double:
      return arithmetic(u, c.op, c.a, c.d);
    case Source::Int16:
      return arithmetic(u, c.op, c.a, static_cast<std::int16_t>(c.i));
    default:
      return arithmetic(u, c.op, c.a, static_cast<std::int32_t>(c.i));
  }
}

// Loads never draw Register, so every case here is a memory form; the default handles Int64.
template <typename Unit>
Float80 load(Unit& u, const Case& c) {
  switch (c.source) {
    case Source::Float:
      return u.fromFloat(c.f);
    case Source::Double:
      return u.fromDouble(c.d);
    case Source::Int16:
      return u.fromInt16(static_cast<std::int16_t>(c.i));
    case Source::Int32:
      return u.fromInt32(static_cast<std::int32_t>(c.i));
    default:
      return u.fromInt64(c.i);
  }
}

// sumOfIntegers may return a Float80 or an unpacked value; the unpacked form is packed so both
// units compare as raw bits.
Float80 bitsOf(Float80 v) { return v; }
Float80 bitsOf(float80::Unpacked v) { return float80::packed(v); }

std::int32_t readiedSum(HardwareX87& u, const Case& c) { return u.toInt32OfSum(c.a, c.j); }
// The software unit first tries the addend readied as a WholeAddend. When that gives no result, it
// falls back to the plain unpacked sum. The hardware unit has only the plain sum.
std::int32_t readiedSum(SoftX87& u, const Case& c) {
  const float80::Unpacked x = float80::unpacked(c.a);
  if (const auto r = u.toInt32OfSum(float80::WholeAddend::of(x), c.j)) return *r;
  return u.toInt32OfSum(x, c.j);
}

// integer is written only by RoundToInt32; every other operation leaves it 0.
template <typename Unit>
Float80 result(Unit& u, const Case& c, std::int32_t& integer) {
  switch (c.op) {
    case Operation::Compare:
      return raw(u.compare(c.a, c.b));
    case Operation::CompareQuiet:
      return raw(u.compareQuiet(c.a, c.b));
    case Operation::Load:
      return load(u, c);
    case Operation::StoreFloat:
      return raw(u.toFloat(c.a));
    case Operation::StoreDouble:
      return raw(u.toDouble(c.a));
    case Operation::ToInt16:
      return raw(u.toInt16(c.a));
    case Operation::ToInt32:
      return raw(u.toInt32(c.a));
    case Operation::ToInt64:
      return raw(u.toInt64(c.a));
    case Operation::RoundToInteger:
      return u.roundToInteger(c.a);
    case Operation::RoundToInt32:
      return u.roundToInteger(c.a, integer);
    case Operation::IntegerSum:
      return bitsOf(u.sumOfIntegers(static_cast<std::int32_t>(c.i), c.j));
    case Operation::IntegerPlusToInt32:
      return raw(u.toInt32OfSum(c.a, c.j));
    case Operation::ReadiedPlusToInt32:
      return raw(readiedSum(u, c));
    case Operation::IntegerTimesToInt32:
      if (c.source == Source::Float) return raw(u.toInt32OfProduct(c.j, c.f));
      if (c.source == Source::Double) return raw(u.toInt32OfProduct(c.j, c.d));
      return raw(u.toInt32OfProduct(c.j, c.a));
    default:
      return withSource(u, c);
  }
}

// The control word is set and the flags cleared before the operation, so the flags reflect only
// this case.
template <typename Unit>
Outcome run(Unit& u, const Case& c) {
  u.setControlWord(c.controlWord);
  u.clearFlags();
  std::int32_t integer = 0;
  const Float80 value = result(u, c, integer);
  return {value, u.flags(), integer};
}

// Relies on the six arithmetic operations coming first in the enumeration.
bool isArithmetic(Operation op) { return op <= Operation::DivReversed; }

// Load draws from Float through Int64. IntegerTimesToInt32 uses indices 0 to 2. Any other
// non-arithmetic operation always reads a register.
Source drawSource(OperandDraw& draw, Operation op) {
  if (op == Operation::Load) return static_cast<Source>(1 + draw.below(5));
  if (op == Operation::IntegerTimesToInt32)
    return static_cast<Source>(draw.below(3));  // a register, a float or a double
  if (!isArithmetic(op)) return Source::Register;
  // Registers as often as the four memory forms together.
  return draw.below(2) ? Source::Register : static_cast<Source>(1 + draw.below(4));
}

Case drawCase(OperandDraw& draw, std::uint16_t controlWord) {
  Case c{};
  c.op = static_cast<Operation>(draw.below(kOperationCount));
  c.source = drawSource(draw, c.op);
  c.controlWord = controlWord;
  // Conversions and roundings get a near-integer a half the time, so values close to whole numbers
  // come up often.
  const bool toInteger = c.op >= Operation::ToInt16;
  c.a = toInteger && draw.below(2) ? draw.nearInteger() : draw.extended();
  c.b = draw.partner(c.a);
  // Memory operands near the partner too, where the formats allow.
  c.d = draw.below(2) ? draw.dbl() : draw.dblNear(c.b);
  c.f = draw.below(2) ? draw.single() : draw.singleNear(c.b);
  // The integer's width follows the source, so an Int16 or Int64 case gets a value of its own
  // size.
  c.i = draw.integer(c.source == Source::Int16 ? 16 : c.source == Source::Int64 ? 64 : 32);
  c.j = static_cast<std::int32_t>(draw.integer(32));
  if (c.op == Operation::IntegerTimesToInt32 && draw.below(2)) {
    // A factor with few significant bits: products land on halves and on
    // whole numbers.
    const double factor =
        std::ldexp(static_cast<double>(1 + draw.bits(12)), -static_cast<int>(draw.below(25)));
    c.d = draw.below(2) ? factor : -factor;
    c.f = static_cast<float>(c.d);
    c.a = SoftX87().fromDouble(c.d);
  }
  return c;
}

}  // namespace

// kNames follows the order of Operation. An integer source inserts "i" after the leading "f", and
// an integer load becomes "fild"; for example, SubReversed with Int16 gives "fisubr m16int".
std::string instructionName(Operation op, Source source) {
  static const char* const kNames[kOperationCount] = {"fadd",
                                                      "fsub",
                                                      "fsubr",
                                                      "fmul",
                                                      "fdiv",
                                                      "fdivr",
                                                      "fcom",
                                                      "fucom",
                                                      "fld",
                                                      "fst m32fp",
                                                      "fst m64fp",
                                                      "fistp m16int",
                                                      "fistp m32int",
                                                      "fistp m64int",
                                                      "frndint",
                                                      "frndint, fistp m32int",
                                                      "fild, fild, faddp",
                                                      "fild, fadd, fistp m32int",
                                                      "fild, fadd (readied), fistp m32int",
                                                      "fild, fmul, fistp m32int"};
  static const char* const kSources[] = {"", " m32fp", " m64fp", " m16int", " m32int", " m64int"};
  std::string name = kNames[static_cast<int>(op)];
  // For this sequence the memory operand belongs to the fmul in the middle, not at the end.
  if (op == Operation::IntegerTimesToInt32 && source != Source::Register)
    return "fild, fmul" + std::string(kSources[static_cast<int>(source)]) + ", fistp m32int";
  if (source != Source::Register) {
    if (source >= Source::Int16 && op != Operation::Load) name.insert(1, "i");
    if (source >= Source::Int16 && op == Operation::Load) name = "fild";
    name += kSources[static_cast<int>(source)];
  }
  return name;
}

// Inverts instructionIndex: the quotient is the operation, the remainder the source.
std::string instructionName(int index) {
  return instructionName(static_cast<Operation>(index / kSourceCount),
                         static_cast<Source>(index % kSourceCount));
}

// d and f are shown as their raw bit patterns via raw. Extended values are shown as sign and
// exponent, a colon, then the significand.
std::string describe(const Mismatch& m) {
  const auto hex80 = [](Float80 v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", v.signExponent,
                  static_cast<unsigned long long>(v.significand));
    return std::string(text);
  };
  char text[400];
  std::snprintf(
      text, sizeof text,
      "%s cw=%04x a=%s b=%s d=%016llx f=%08x i=%lld j=%d: soft %s %d flags %02x, x87 %s %d "
      "flags %02x",
      instructionName(m.c.op, m.c.source).c_str(), m.c.controlWord, hex80(m.c.a).c_str(),
      hex80(m.c.b).c_str(), static_cast<unsigned long long>(raw(m.c.d).significand),
      static_cast<unsigned>(raw(m.c.f).significand), static_cast<long long>(m.c.i), m.c.j,
      hex80(m.soft.value).c_str(), m.soft.integer, m.soft.flags, hex80(m.hardware.value).c_str(),
      m.hardware.integer, m.hardware.flags);
  return text;
}

// Runs 3 precisions × 4 roundings, operationsPerMode cases each, from one draw, so the seed alone
// fixes the sequence. Both units get each case in turn.
Tally compareWithHardware(std::uint64_t seed, std::uint64_t operationsPerMode, std::size_t keep) {
  OperandDraw draw(seed);
  SoftX87 soft;
  HardwareX87 hardware;
  Tally tally;
  for (const Precision p : {Precision::Single, Precision::Double, Precision::Extended}) {
    for (const Rounding r :
         {Rounding::NearestEven, Rounding::Down, Rounding::Up, Rounding::TowardZero}) {
      const std::uint16_t controlWord = makeControlWord(p, r);
      for (std::uint64_t n = 0; n < operationsPerMode; ++n) {
        const Case c = drawCase(draw, controlWord);
        const Outcome s = run(soft, c);
        const Outcome h = run(hardware, c);
        const int instruction = instructionIndex(c.op, c.source);
        ++tally.operations;
        ++tally.operationsPerInstruction[instruction];
        // Equality covers the value, the flags and the stored integer.
        if (s == h) continue;
        ++tally.mismatches;
        ++tally.mismatchesPerInstruction[instruction];
        // Only the first keep mismatches are stored; later ones are only counted.
        if (tally.kept.size() < keep) tally.kept.push_back({c, s, h});
      }
    }
  }
  return tally;
}

}  // namespace vortsg
